// The shuffle of the random-level bag, with a generator of its own seeded
// once per run from the run's random source (Random::NextSeed()).
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/RandomGenerator.h"

namespace cubefly {

class RandomUtils {
public:
    RandomUtils() = delete;

    // Fisher-Yates from the back: while n > 1, draw k in [0, n - 1], then
    // decrease n and exchange the elements at k and n (k may equal n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        RandomGenerator& random = Generator();
        size_t n = list.size();
        while (n > 1) {
            const auto k = static_cast<size_t>(random.Below(n));
            --n;
            std::swap(list[k], list[n]);
        }
    }

    // A new run begins: the next shuffle seeds the generator afresh from
    // Random::NextSeed(), so nothing of an earlier run in the same process
    // carries over.
    static void ResetForRun();

private:
    // The generator, seeded on its first use in a run.
    static RandomGenerator& Generator();
};

}  // namespace cubefly
