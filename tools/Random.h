// A small seeded generator whose sequence is the same on every platform and
// standard library, so a level set is reproducible from its seed.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace cubefly {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed) {}

    // Mixes several numbers into one seed (level set seed, level number, attempt).
    static uint64_t Mix(uint64_t a, uint64_t b) {
        Random r(a ^ (b * 0x9E3779B97F4A7C15ull));
        r.Next();
        return r.Next();
    }

    uint64_t Next() {
        // SplitMix64.
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [0, n), n > 0, without modulo bias.
    int Below(int n) {
        const uint64_t bound = static_cast<uint64_t>(n);
        const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
        uint64_t value = Next();
        while (value >= limit) {
            value = Next();
        }
        return static_cast<int>(value % bound);
    }

    // Uniform in [lo, hi].
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }

    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

    bool Chance(double p) { return Unit() < p; }

    template <typename T>
    void Shuffle(std::vector<T>& items) {
        for (size_t n = items.size(); n > 1; --n) {
            std::swap(items[n - 1], items[static_cast<size_t>(Below(static_cast<int>(n)))]);
        }
    }

private:
    uint64_t state_;
};

}  // namespace cubefly
