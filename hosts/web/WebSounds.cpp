/*
 * Renders each sound design to mono 16-bit samples and writes it as a WAV file, stopping at the
 * first failure; files already written then stay.
 */
#include "hosts/web/WebSounds.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <system_error>

#include "platform/AudioBackend.h"
#include "platform/WavFile.h"
#include "tools/soundgen/SoundDesigns.h"

namespace cubefly {

std::string WriteSynthesisedSounds(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return "cannot make " + folder.string() + ": " + error.message();
    }
    for (const auto& design : soundgen::Designs()) {
        const auto samples =
            soundgen::Finish(design.render(soundgen::kSampleRate), soundgen::kSampleRate);
        PcmClip clip;
        clip.sampleRate = soundgen::kSampleRate;
        clip.channels = 1;
        clip.samples.reserve(samples.size());
        for (const float sample : samples) {
            // Full scale is 32767 on both sides: 1.0 gives 32767, -1.0 gives -32767 and 0.5 gives
            // 16384, rounded from 16383.5.
            clip.samples.push_back(static_cast<int16_t>(std::lround(sample * 32767.0f)));
        }
        const std::filesystem::path path = folder / (design.name + ".wav");
        const std::string bytes = EncodeWav16(clip);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // One check covers both the opening and the writing, since a stream that failed to open
        // also fails here.
        if (!out) {
            return "cannot write " + path.string();
        }
    }
    return {};
}

}  // namespace cubefly
