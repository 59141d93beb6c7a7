// The rectangle of a UI node, laid out in its parent's rectangle: the anchors
// (fractions of the parent's size), the pivot (a fraction of its own size),
// the anchored position (of the pivot, from the anchor point, in canvas
// units) and the size delta (its size beyond the anchors' span). A node gets
// one with Node::AddRect; the UI toolkit computes layout and hit tests from it.
#pragma once

#include <glm/vec2.hpp>

namespace cubefly {

struct UIRect {
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 anchoredPosition{0.0f, 0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
};

}  // namespace cubefly
