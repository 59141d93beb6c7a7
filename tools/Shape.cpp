/*
 * Holds a box of cells, each filled or empty, and measures, trims, turns and tests it. Cells lists
 * the filled positions, and Crop, Turned and IsConnected all start from that list; Crop and Turned
 * then set the moved cells in a new box of the right size.
 */
#include "tools/Shape.h"

#include <algorithm>
#include <glm/common.hpp>

namespace cubefly {

Shape::Shape(const glm::ivec3& size, bool filled)
    : size_(size), cells_(static_cast<size_t>(size.x * size.y * size.z), filled ? 1 : 0) {}

int Shape::Count() const {
    return static_cast<int>(std::count(cells_.begin(), cells_.end(), 1));
}

std::vector<glm::ivec3> Shape::Cells() const {
    std::vector<glm::ivec3> cells;
    for (int x = 0; x < size_.x; ++x) {
        for (int y = 0; y < size_.y; ++y) {
            for (int z = 0; z < size_.z; ++z) {
                if (cells_[Index({x, y, z})] != 0) {
                    cells.emplace_back(x, y, z);
                }
            }
        }
    }
    return cells;
}

void Shape::Crop() {
    const auto cells = Cells();
    if (cells.empty()) {
        *this = Shape();
        return;
    }
    glm::ivec3 lo = cells.front();
    glm::ivec3 hi = cells.front();
    for (const auto& c : cells) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    // Both ends count, hence the 1: filled cells from x 2 to 4 give size 3, and x 2 moves to 0.
    Shape cropped(hi - lo + 1);
    for (const auto& c : cells) {
        cropped.Set(c - lo);
    }
    *this = std::move(cropped);
}

Shape Shape::Turned(int axis, int turns) const {
    Shape shape = *this;
    // Brings any count into 0 to 3, so -1 becomes three quarter turns.
    for (int t = 0; t < ((turns % 4) + 4) % 4; ++t) {
        // (a, b) -> (b, n_a - 1 - a) in the plane of the two other axes.
        const int a = (axis + 1) % 3;
        const int b = (axis + 2) % 3;
        glm::ivec3 size = shape.size_;
        std::swap(size[a], size[b]);
        Shape turned(size);
        for (const auto& c : shape.Cells()) {
            glm::ivec3 p = c;
            p[a] = c[b];
            // With axis 2 and a 4x2 face, cell (1, 0) goes to (0, 2) in a 2x4 face. The size used
            // is the one before this turn.
            p[b] = shape.size_[a] - 1 - c[a];
            turned.Set(p);
        }
        shape = std::move(turned);
    }
    return shape;
}

// Flood fill through shared faces; cells that touch only at an edge or corner don't connect. An
// empty shape counts as connected.
bool Shape::IsConnected() const {
    const auto cells = Cells();
    if (cells.empty()) {
        return true;
    }
    std::vector<uint8_t> seen(cells_.size(), 0);
    std::vector<glm::ivec3> stack{cells.front()};
    seen[Index(cells.front())] = 1;
    int reached = 0;
    while (!stack.empty()) {
        const glm::ivec3 c = stack.back();
        stack.pop_back();
        ++reached;
        for (int axis = 0; axis < 3; ++axis) {
            for (int sign : {-1, 1}) {
                glm::ivec3 n = c;
                n[axis] += sign;
                if (At(n) && seen[Index(n)] == 0) {
                    // Marked when pushed, not when popped, so no cell is counted twice.
                    seen[Index(n)] = 1;
                    stack.push_back(n);
                }
            }
        }
    }
    return reached == static_cast<int>(cells.size());
}

}  // namespace cubefly
