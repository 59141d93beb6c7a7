// The game's sound effects, synthesised from a few oscillators and envelopes.
// Each design renders mono samples in [-1, 1] at the given rate; the output is
// deterministic, so the shipped files can be rebuilt bit for bit.
#pragma once

#include <string>
#include <vector>

namespace cubefly::soundgen {

struct SoundDesign {
    std::string name;         // the clip's name and file stem
    std::string description;  // what it sounds like, for the README and --list
    std::vector<float> (*render)(int sampleRate);
};

const std::vector<SoundDesign>& Designs();

// Scales to the common peak level and fades the ends, so clips never click.
std::vector<float> Finish(std::vector<float> samples, int sampleRate);

constexpr int kSampleRate = 44100;
constexpr float kPeak = 0.8f;

}  // namespace cubefly::soundgen
