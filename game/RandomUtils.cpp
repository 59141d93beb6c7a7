/*
 * Keeps one generator for the whole process and seeds it lazily, when the first shuffle of a run
 * asks for it.
 */
#include "game/RandomUtils.h"

#include "platform/Random.h"

namespace cubefly {

namespace {

struct RunShuffleGenerator {
    RandomGenerator generator;
    bool seeded = false;
};

RunShuffleGenerator& State() {
    static RunShuffleGenerator state;
    return state;
}

}  // namespace

RandomGenerator& RandomUtils::Generator() {
    RunShuffleGenerator& state = State();
    if (!state.seeded) {
        state.generator.Seed(Random::NextSeed());
        state.seeded = true;
    }
    return state.generator;
}

// Draws no seed itself, so a run without a shuffle takes none from Random.
void RandomUtils::ResetForRun() {
    State().seeded = false;
}

}  // namespace cubefly
