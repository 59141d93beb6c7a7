/*
 * Steps a 64-bit counter, scrambles it into a draw, and maps draws to ranges and floats. state_ is
 * all an instance remembers, so one added or dropped draw shifts every result after it.
 */
#include "platform/RandomGenerator.h"

namespace cubefly {

namespace {

constexpr uint64_t kGoldenGamma = 0x9E3779B97F4A7C15ull;

}  // namespace

uint64_t RandomGenerator::Next() {
    uint64_t z = (state_ += kGoldenGamma);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t RandomGenerator::Mix(uint64_t a, uint64_t b) {
    // Only b is multiplied, so swapping a and b generally gives another seed.
    RandomGenerator mixer(a ^ (b * kGoldenGamma));
    mixer.Next();
    return mixer.Next();
}

uint64_t RandomGenerator::Below(uint64_t bound) {
    if (bound == 0) {
        return 0;
    }
    // Draws at or above the largest multiple of bound would favour the low
    // results; they are drawn again.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t value = Next();
    // For bound 10 the limit is 18446744073709551610, so the six highest values are drawn again.
    while (value >= limit) {
        value = Next();
    }
    return value % bound;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // Subtracting as int could overflow. Range(-5, 5) has span 10 and yields -5 to 4.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

int RandomGenerator::Between(int lo, int hi) {
    if (hi < lo) {
        return lo;
    }
    // INT_MIN to INT_MAX gives a span of 2^32, which only fits in 64 bits.
    const auto span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo + 1);
    return static_cast<int>(lo + static_cast<int64_t>(Below(span)));
}

double RandomGenerator::Unit() {
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

float RandomGenerator::UnitFloat() {
    return static_cast<float>(Next() >> 40) * 0x1.0p-24f;
}

}  // namespace cubefly
