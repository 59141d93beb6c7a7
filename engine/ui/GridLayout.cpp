/*
 * Counts the active children, sizes the block they need and writes a rectangle for each, so
 * inactive children leave no gap. Rebuild takes the node's size from RectLayout and the block's
 * from GetBlockSize, then places each cell by its index among the active ones. It works from the
 * current children and fields on every call and keeps nothing between calls.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/RectLayout.h"

namespace cubefly {

glm::vec2 GridLayout::GetBlockSize(int count) const {
    if (count <= 0) {
        return glm::vec2(0.0f);
    }
    // A single row that isn't full narrows the block: 2 cells in 3 columns are 2 wide, so the
    // alignment places just those.
    const int cols = std::min(std::max(columns, 1), count);
    // Rounds up: 7 cells in 3 columns give (7 + 2) / 3 = 3 rows.
    const int rows = (count + std::max(columns, 1) - 1) / std::max(columns, 1);
    return {static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x,
            static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

void GridLayout::Rebuild() {
    Node& node = GetNode();
    const UIRect* own = node.GetRect();
    int count = 0;
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        if (node.GetChild(i)->IsActiveSelf()) {
            ++count;
        }
    }
    // The rectangle's size in its own units, laid out under its canvas; off
    // a canvas, its size delta (its size with its anchors together).
    glm::vec2 size = own != nullptr ? own->sizeDelta : glm::vec2(0.0f);
    if (const auto frame = RectLayout::Compute(node)) {
        size = frame->LocalSize();
    }
    const glm::vec2 area{size.x - padding.x - padding.y, size.y - padding.z - padding.w};
    const glm::vec2 block = GetBlockSize(count);
    // Measured from the top left corner with y up, hence the minus. With 200 units of height to
    // spare, alignment.y 1 starts right below the top padding, 0.5 leaves 100 above the block and
    // 0 all 200.
    const glm::vec2 start{padding.x + (area.x - block.x) * alignment.x,
                          -(padding.z + (area.y - block.y) * (1.0f - alignment.y))};
    const int cols = std::max(columns, 1);
    int index = 0;
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        Node& child = *node.GetChild(i);
        if (!child.IsActiveSelf()) {
            continue;
        }
        const int row = index / cols;
        const int col = index % cols;
        ++index;
        UIRect& rect = child.AddRect();
        // With both anchors at one point the parent's size adds nothing, so sizeDelta is the
        // cell's whole size.
        rect.anchorMin = rect.anchorMax = {0.0f, 1.0f};
        rect.pivot = {0.5f, 0.5f};
        rect.sizeDelta = cellSize;
        rect.anchoredPosition = {
            start.x + static_cast<float>(col) * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
            start.y - static_cast<float>(row) * (cellSize.y + spacing.y) - cellSize.y * 0.5f};
    }
}

}  // namespace cubefly
