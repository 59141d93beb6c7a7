// The level tool's wording of sizes, index lists and blocking cycles, shared
// by its commands so they all say the same thing the same way.
#pragma once

#include <glm/vec3.hpp>
#include <span>
#include <string>

namespace cubefly {

class LevelWords {
public:
    // "5x4x5"
    static std::string Size(const glm::ivec3& size);
    // "3 7 12"
    static std::string Indices(std::span<const int> cubes);
    // "cubes 3, 7, 12 block each other in a cycle: 3 is blocked by 7, 7 by 12, 12 by 3"
    static std::string Cycle(std::span<const int> cycle);
};

}  // namespace cubefly
