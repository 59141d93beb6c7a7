// Whole-file writes that never leave a half-written file behind: the data
// goes to a temporary file beside the target, is flushed to the disk, and
// then renamed over the target in one step. Where files are kept in memory
// (the browser), a successful write then asks for a sync to the lasting store.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cubefly {

struct WriteResult {
    bool ok = false;
    std::string error;  // what went wrong, when not ok
};

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view contents);

// The temporary file used for path, exposed so that readers can ignore it.
std::filesystem::path AtomicTempPath(const std::filesystem::path& path);

}  // namespace cubefly
