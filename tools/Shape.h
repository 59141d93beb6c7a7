// A set of filled cells in a block: the outline of a level before its cubes
// get their arrows.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace cubefly {

class Shape {
public:
    Shape() = default;
    explicit Shape(const glm::ivec3& size, bool filled = false);

    const glm::ivec3& Size() const { return size_; }
    bool Inside(const glm::ivec3& p) const {
        return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < size_.x && p.y < size_.y && p.z < size_.z;
    }
    bool At(const glm::ivec3& p) const { return Inside(p) && cells_[Index(p)] != 0; }
    void Set(const glm::ivec3& p, bool filled = true) {
        if (Inside(p)) {
            cells_[Index(p)] = filled ? 1 : 0;
        }
    }
    int Count() const;
    // Cells in reading order: x outermost, then y, then z.
    std::vector<glm::ivec3> Cells() const;

    // Shrinks the block to the bounding box of its filled cells.
    void Crop();
    // The block turned by 90 degrees about an axis (0 = x, 1 = y, 2 = z) `turns` times.
    Shape Turned(int axis, int turns) const;
    // Whether every filled cell can be reached from every other through faces.
    bool IsConnected() const;

private:
    size_t Index(const glm::ivec3& p) const {
        return static_cast<size_t>((p.x * size_.y + p.y) * size_.z + p.z);
    }

    glm::ivec3 size_{0};
    std::vector<uint8_t> cells_;
};

}  // namespace cubefly
