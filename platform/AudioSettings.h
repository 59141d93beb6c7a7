// Where the run's sound goes: the default audio device, nowhere, or (for
// headless runs) OpenAL Soft's own null or wave-file outputs, so that the
// real mixer runs without a device.
#pragma once

#include <filesystem>
#include <string>

namespace cubefly {

struct AudioSettings {
    enum class Output {
        Device,      // the system's default device; none there: silent, with one log line
        Silent,      // no audio library at all
        OpenAlNull,  // OpenAL Soft mixing into nothing
        WaveFile,    // OpenAL Soft writing what it mixes to waveFile
    };

    Output output = Output::Device;
    std::string deviceName;          // for Device; empty: the system's default
    std::filesystem::path waveFile;  // for WaveFile
    // Mixing format of OpenAL Soft's headless outputs: mono float at 44.1 kHz
    // keeps a capture sample-exact with the clips.
    int mixFrequency = 44100;
};

}  // namespace cubefly
