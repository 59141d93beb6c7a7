// A random number generator of our own: SplitMix64, with our own mapping to
// ranges, floats and shuffles. A seed gives the same numbers with every
// compiler and standard library (desktop, headless and the browser build);
// the standard library's engines and distributions are not used because
// their results differ between libstdc++ and libc++. The level tool makes
// the shipped levels with it, so the sequence of a seed must never change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace cubefly {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) : state_(seed) {}

    void Seed(uint64_t seed) { state_ = seed; }

    // The next 64 random bits.
    uint64_t Next();
    // A seed for another generator.
    uint64_t NextSeed() { return Next(); }
    // Mixes two numbers into one seed (a set's seed and a level number, say).
    static uint64_t Mix(uint64_t a, uint64_t b);

    // A uniform integer in [0, bound), by rejection (no modulo bias); 0 when
    // bound is 0. Always draws at least once when bound > 0, also for 1.
    uint64_t Below(uint64_t bound);
    // A uniform integer in [minInclusive, maxExclusive); minInclusive, without
    // a draw, when the range is empty.
    int Range(int minInclusive, int maxExclusive);
    // A uniform integer in [lo, hi], INT_MIN..INT_MAX included; lo, without a
    // draw, when hi < lo.
    int Between(int lo, int hi);
    // A uniform double in [0, 1) from the top 53 bits of a draw.
    double Unit();
    // A uniform float in [0, 1) from the top 24 bits of a draw.
    float UnitFloat();
    // True with probability p.
    bool Chance(double p) { return Unit() < p; }

    // Fisher-Yates from the back: for n from the size down to 2, exchange the
    // element at n - 1 with the one at a uniform index in [0, n).
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (size_t n = items.size(); n > 1; --n) {
            std::swap(items[n - 1], items[static_cast<size_t>(Below(n))]);
        }
    }

private:
    uint64_t state_;
};

}  // namespace cubefly
