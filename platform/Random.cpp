#include "platform/Random.h"

#include <chrono>

namespace cubefly {

std::mt19937_64& Random::Generator() {
    static std::mt19937_64 generator(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

void Random::Seed(uint64_t seed) {
    Generator().seed(seed);
}

void Random::SeedFromClock() {
    Seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
    return pick(Generator());
}

float Random::Value() {
    std::uniform_real_distribution<float> pick(0.0f, 1.0f);
    float value = pick(Generator());
    return value < 1.0f ? value : 0.0f;
}

uint64_t Random::NextSeed() {
    return Generator()();
}

}  // namespace cubefly
