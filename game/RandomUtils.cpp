#include "game/RandomUtils.h"

#include <optional>

namespace cubefly {

namespace {
std::optional<std::mt19937> generator;
}  // namespace

std::mt19937& RandomUtils::Generator() {
    if (!generator) {
        generator.emplace(static_cast<std::mt19937::result_type>(Random::NextSeed()));
    }
    return *generator;
}

void RandomUtils::ResetForRun() {
    generator.reset();
}

}  // namespace cubefly
