// The browser build ships no sound files: the sound effects are synthesised
// from their designs (tools/soundgen, the same that made assets/sounds) when
// the page starts, and written where the game reads them, in the in-memory
// resources. That keeps half a megabyte of samples out of the download.
#pragma once

#include <filesystem>
#include <string>

namespace cubefly {

// Writes every design as "<folder>/<name>.wav"; the first error, or empty.
std::string WriteSynthesisedSounds(const std::filesystem::path& folder);

}  // namespace cubefly
