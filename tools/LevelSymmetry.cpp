/*
 * Encodes a level so that each rotated copy of it gets the same byte string. BuildRotations makes
 * the table of turns once, Rotations keeps it, and CanonicalKey encodes the level under each turn
 * and keeps the smallest string. Levels that are turns of each other yield the same set of
 * encodings, so their minimum matches.
 */
#include "tools/LevelSymmetry.h"

#include <algorithm>
#include <glm/common.hpp>

#include "tools/Arrow.h"

namespace cubefly {

namespace {

// Tries 48 signed axis permutations, 6 orders times 8 sign choices, and keeps the 24 with
// determinant 1; the rest are mirror images. All six orders come up because axes starts sorted.
std::array<LevelSymmetry::Rotation, 24> BuildRotations() {
    std::array<LevelSymmetry::Rotation, 24> rotations{};
    size_t found = 0;
    std::array<int, 3> axes{0, 1, 2};
    do {
        for (int signs = 0; signs < 8; ++signs) {
            LevelSymmetry::Rotation m(0);
            for (int row = 0; row < 3; ++row) {
                m[axes[row]][row] = (signs >> row & 1) ? -1 : 1;  // column-major
            }
            const int det = m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
                            m[1][0] * (m[0][1] * m[2][2] - m[2][1] * m[0][2]) +
                            m[2][0] * (m[0][1] * m[1][2] - m[1][1] * m[0][2]);
            if (det == 1) {
                rotations[found++] = m;
            }
        }
    } while (std::next_permutation(axes.begin(), axes.end()));
    return rotations;
}

}  // namespace

const std::array<LevelSymmetry::Rotation, 24>& LevelSymmetry::Rotations() {
    static const std::array<LevelSymmetry::Rotation, 24> rotations = BuildRotations();
    return rotations;
}

std::string LevelSymmetry::CanonicalKey(const LevelData& level,
                                        const std::vector<int>& directions) {
    std::string best;
    std::string key;
    for (const Rotation& rotation : Rotations()) {
        // The turned block, moved back so its lowest corner is at the origin.
        const glm::ivec3 turned = rotation * level.size;
        const glm::ivec3 size = glm::abs(turned);
        glm::ivec3 offset(0);
        for (int axis = 0; axis < 3; ++axis) {
            // With size 5 on a negated axis, cells 0 to 4 land on 0 to -4, and adding 4 moves them
            // to 4 to 0.
            offset[axis] = turned[axis] < 0 ? size[axis] - 1 : 0;
        }
        LevelData frame;
        frame.size = size;
        // The 12 size bytes keep blocks of equal cell count but different shape apart. Refilling
        // with zeros clears the previous turn's cubes.
        key.assign(12 + static_cast<size_t>(frame.CellCount()), '\0');
        for (int axis = 0; axis < 3; ++axis) {
            for (int byte = 0; byte < 4; ++byte) {
                key[axis * 4 + byte] = static_cast<char>(size[axis] >> (24 - 8 * byte) & 0xff);
            }
        }
        for (size_t i = 0; i < level.cubes.size(); ++i) {
            const glm::ivec3 cell = rotation * level.cubes[i].cell + offset;
            const int direction = directions[i] < 0
                                      ? Arrow::kCount
                                      : Arrow::FromStep(rotation * Arrow::Step(directions[i]));
            // Zero means an empty cell, so directions are stored one higher.
            key[12 + static_cast<size_t>(frame.CellIndex(cell))] = static_cast<char>(1 + direction);
        }
        if (best.empty() || key < best) {
            best = key;
        }
    }
    return best;
}

}  // namespace cubefly
