/*
 * Forwards each call to a single generator shared by the whole process, so calls from different
 * components consume one common sequence and their order decides who gets which number.
 */
#include "platform/Random.h"

#include <chrono>

#include "platform/RandomGenerator.h"

namespace cubefly {

namespace {

// The run's generator: every draw of the facade goes through here.
RandomGenerator& RunGenerator() {
    // Built on the first call; a later Seed replaces this clock-based state and restarts the
    // sequence.
    static RandomGenerator generator(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return generator;
}

}  // namespace

void Random::Seed(uint64_t seed) {
    RunGenerator().Seed(seed);
}

void Random::SeedFromClock() {
    Seed(static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

int Random::Range(int minInclusive, int maxExclusive) {
    return RunGenerator().Range(minInclusive, maxExclusive);
}

float Random::Value() {
    return RunGenerator().UnitFloat();
}

uint64_t Random::NextSeed() {
    return RunGenerator().NextSeed();
}

}  // namespace cubefly
