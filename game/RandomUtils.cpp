#include "game/RandomUtils.h"

namespace cubefly {

std::mt19937& RandomUtils::Generator() {
    static std::mt19937 generator(static_cast<std::mt19937::result_type>(Random::NextSeed()));
    return generator;
}

}  // namespace cubefly
