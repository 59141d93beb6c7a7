/*
 * Refits the node to its parent's computed size on Awake and at each update, leaving the scale
 * alone when a size cannot be used.
 */
#include "screens/ScaleToFit.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/ui/RectLayout.h"

namespace cubefly {

void ScaleToFit::Fit() {
    Node& node = GetNode();
    const UIRect* rect = node.GetRect();
    if (rect == nullptr || node.GetParent() == nullptr || rect->sizeDelta.x <= 0.0f ||
        rect->sizeDelta.y <= 0.0f) {
        return;
    }
    const auto parent = RectLayout::Compute(*node.GetParent());
    if (!parent) {
        return;
    }
    const glm::vec2 room = parent->LocalSize();
    // The tighter axis decides: a 1000 by 600 rectangle in 800 by 600 gives 0.8. The inner max
    // keeps clamp's upper bound from falling below its lower one.
    const float scale = std::clamp(std::min(room.x / rect->sizeDelta.x, room.y / rect->sizeDelta.y),
                                   0.0f, std::max(maxScale, 0.0f));
    node.SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

}  // namespace cubefly
