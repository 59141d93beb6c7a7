// RIFF/WAVE files: reading the common kinds (integer PCM of 8, 16, 24 or 32
// bits and 32-bit float, plain or extensible, one or two channels) into 16-bit
// samples, and writing 16-bit PCM.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/AudioBackend.h"

namespace cubefly {

struct WavDecode {
    std::optional<PcmClip> clip;
    std::string error;  // why there is no clip
};

WavDecode DecodeWav(std::string_view bytes);

std::string EncodeWav16(const PcmClip& clip);

}  // namespace cubefly
