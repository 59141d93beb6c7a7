// Random numbers for the whole run. One generator of our own (RandomGenerator),
// seeded from the clock unless the host fixes the seed (QA and replays: every
// random draw of a run then follows that seed, on every platform). Components
// that keep a generator of their own seed it from NextSeed(), so they follow
// the run's seed too.
#pragma once

#include <cstdint>

namespace cubefly {

class Random {
public:
    Random() = delete;

    static void Seed(uint64_t seed);
    static void SeedFromClock();

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the
    // range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A uniform float in [0, 1).
    static float Value();
    // A seed for a generator of one's own.
    static uint64_t NextSeed();
};

}  // namespace cubefly
