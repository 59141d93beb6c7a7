// Tells levels apart up to a rotation of the block: two levels with the same
// key hold the same cubes with the same arrows once one of them is turned.
#pragma once

#include <array>
#include <glm/mat3x3.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/LevelData.h"

namespace cubefly {

class LevelSymmetry {
public:
    using Rotation = glm::mat<3, 3, int, glm::defaultp>;

    // The 24 rotations of a cube onto itself, as integer matrices.
    static const std::array<Rotation, 24>& Rotations();

    // The smallest encoding of the level over all 24 rotations. `directions`
    // holds each cube's arrow (Arrow::Direction, -1 off-axis).
    static std::string CanonicalKey(const LevelData& level, const std::vector<int>& directions);
};

}  // namespace cubefly
