// Writes the game's sound effects as 16-bit mono WAV files:
//     cubefly_soundgen OUTPUT_FOLDER     (the shipped ones live in assets/sounds)
//     cubefly_soundgen --list
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/WavFile.h"
#include "tools/soundgen/SoundDesigns.h"

// Exit codes tell the outcomes apart: 2 for a wrong argument count, 1 for a file that could not be
// written, 0 otherwise. A single argument other than --list is taken as the folder.
int main(int argc, char** argv) {
    using namespace cubefly;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER | --list\n", argv[0]);
        return 2;
    }
    const std::string arg = argv[1];
    if (arg == "--list") {
        for (const auto& design : soundgen::Designs()) {
            std::printf("%-15s %s\n", design.name.c_str(), design.description.c_str());
        }
        return 0;
    }
    const std::filesystem::path folder = arg;
    std::error_code error;
    // A failure here is not reported on its own; it shows when the first file in the folder cannot
    // be written.
    std::filesystem::create_directories(folder, error);
    for (const auto& design : soundgen::Designs()) {
        // Both calls need the same rate, because Finish turns its fade time into samples: 0.004 s
        // at 44100 Hz is 176.
        const auto samples =
            soundgen::Finish(design.render(soundgen::kSampleRate), soundgen::kSampleRate);
        PcmClip clip;
        clip.sampleRate = soundgen::kSampleRate;
        clip.channels = 1;
        clip.samples.reserve(samples.size());
        for (float s : samples) {
            // Finish limits the peak to 0.8, so values stay within about ±26214 and fit int16_t.
            clip.samples.push_back(static_cast<int16_t>(std::lround(s * 32767.0f)));
        }
        const auto path = folder / (design.name + ".wav");
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const std::string bytes = EncodeWav16(clip);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %.3f s\n", path.c_str(), clip.Duration());
    }
    return 0;
}
