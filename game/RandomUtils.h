// The shuffle of the random-level bag, with a generator of its own made once
// per run (seeded from the run's random source).
#pragma once

#include <random>
#include <utility>
#include <vector>

#include "platform/Random.h"

namespace cubefly {

class RandomUtils {
public:
    RandomUtils() = delete;

    // Fisher-Yates from the back: while n > 1, draw k in [0, n - 1], then
    // decrease n and exchange the elements at k and n (k may equal n).
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        size_t n = list.size();
        while (n > 1) {
            std::uniform_int_distribution<size_t> pick(0, n - 1);
            const size_t k = pick(Generator());
            --n;
            std::swap(list[k], list[n]);
        }
    }

    static std::mt19937& Generator();
    // Seeds the generator afresh from the run's random source: each run starts
    // its own (called where a run begins).
    static void ResetForRun();
};

}  // namespace cubefly
