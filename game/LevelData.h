// A level as the board builds it: the extent of the block and its cubes in
// creation order, with their angles as the game uses them (exchange undone).
#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace cubefly {

struct LevelCube {
    glm::ivec3 cell{0};    // grid cell, also the cube's local position
    glm::ivec3 angles{0};  // Euler angles in degrees about x, y and z
    int line = 0;          // line of the text it came from (0 when built in code)
};

struct LevelData {
    glm::ivec3 size{0};            // X, Y, Z extents in cells
    std::vector<LevelCube> cubes;  // creation order: x outermost, then y, then z

    // Position of a cell in the running cell count (reading order).
    int CellIndex(const glm::ivec3& cell) const {
        return (cell.x * size.y + cell.y) * size.z + cell.z;
    }
    long long CellCount() const { return static_cast<long long>(size.x) * size.y * size.z; }
};

}  // namespace cubefly
