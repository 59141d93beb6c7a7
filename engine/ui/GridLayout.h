// Arranges the active children of its node in a grid of equal cells, row by
// row from the top left: a fixed number of columns, a cell size and the
// spacing between cells, inside the node's rectangle less its padding. The
// block of cells is placed in that area by the alignment (0..1 in each axis;
// the default centres it horizontally at the top). The grid sets each
// child's rectangle (anchored at the top left, its size the cell's); it
// arranges them when enabled, every frame, and whenever Rebuild is called.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/Component.h"

namespace cubefly {

class GridLayout final : public Component {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    int columns = 1;  // at least 1
    // Left, right, top, bottom.
    glm::vec4 padding{0.0f};
    glm::vec2 alignment{0.5f, 1.0f};

    // Places the children now.
    void Rebuild();
    // The size of the block of `count` cells, without padding.
    glm::vec2 GetBlockSize(int count) const;

protected:
    void OnEnable() override { Rebuild(); }
    void Update() override { Rebuild(); }
};

}  // namespace cubefly
