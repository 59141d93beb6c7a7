/*
 * Turns a node's anchors, pivot, offsets and scale into a rectangle on its canvas. Compute climbs
 * to the nearest canvas, takes CanvasFrame there and applies ChildFrame once for each node on the
 * way back down; CanvasArea and ScreenArea convert that result. Nothing is cached, so each call
 * walks the path again and sees the current values.
 */
#include "engine/ui/RectLayout.h"

#include <glm/common.hpp>

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ExactComponent.h"

namespace cubefly {

// Sorts the corners after scaling: origin 100, scale -1 and local -20 to 30 give 120 and 70,
// returned as 70 to 120.
UIRectArea UIFrame::CanvasArea() const {
    const glm::vec2 a = origin + scale * localMin;
    const glm::vec2 b = origin + scale * localMax;
    return {glm::min(a, b), glm::max(a, b)};
}

UIFrame RectLayout::CanvasFrame(const Canvas& canvas) {
    // The pivot at the bottom left of the canvas's rectangle.
    const UIRectArea area = canvas.GetArea();
    // Scale stays 1 and localMin 0, so local units here are canvas units.
    UIFrame frame;
    frame.origin = area.min;
    frame.localMax = area.Size();
    return frame;
}

UIFrame RectLayout::ChildFrame(const UIFrame& parent, const Node& child) {
    // Anchors at opposite corners and no size delta: exactly the parent's rectangle.
    static const UIRect kFill{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    const UIRect* own = child.GetRect();
    const UIRect& rect = own != nullptr ? *own : kFill;

    const glm::vec2 parentSize = parent.localMax - parent.localMin;
    const glm::vec2 anchorMin = parent.localMin + rect.anchorMin * parentSize;
    const glm::vec2 anchorSpan = (rect.anchorMax - rect.anchorMin) * parentSize;
    // The size delta adds to the stretch between the anchors. In a parent 400 wide, anchors 0 to 1
    // with a delta of -20 give 380; anchors together give the delta alone.
    const glm::vec2 size = anchorSpan + rect.sizeDelta;
    const glm::vec3& local = child.GetLocalPosition();
    const glm::vec2 pivotAt =
        anchorMin + anchorSpan * rect.pivot + rect.anchoredPosition + glm::vec2(local.x, local.y);

    UIFrame frame;
    // The pivot's position is in the parent's units, so only the parent's scale applies. The
    // node's own scale enters below, and so resizes it without moving its pivot.
    frame.origin = parent.origin + parent.scale * pivotAt;
    const glm::vec3& scale = child.GetLocalScale();
    frame.scale = parent.scale * glm::vec2(scale.x, scale.y);
    frame.localMin = -size * rect.pivot;
    frame.localMax = size * (glm::vec2(1.0f) - rect.pivot);
    return frame;
}

Canvas* RectLayout::FindCanvas(const Node& node) {
    for (const Node* at = &node; at != nullptr; at = at->GetParent()) {
        if (Canvas* canvas = FindExact<Canvas>(*at)) {
            return canvas;
        }
    }
    return nullptr;
}

std::optional<UIFrame> RectLayout::Compute(const Node& node) {
    // The frame of the canvas, then the frames back down the path to the
    // node; walked by recursion so that no frame's layout allocates.
    if (const Canvas* canvas = FindExact<Canvas>(node)) {
        return CanvasFrame(*canvas);
    }
    const Node* parent = node.GetParent();
    if (parent == nullptr) {
        return std::nullopt;
    }
    const auto frame = Compute(*parent);
    if (!frame) {
        return std::nullopt;
    }
    return ChildFrame(*frame, node);
}

std::optional<UIRectArea> RectLayout::CanvasArea(const Node& node) {
    if (const auto frame = Compute(node)) {
        return frame->CanvasArea();
    }
    return std::nullopt;
}

std::optional<UIRectArea> RectLayout::ScreenArea(const Node& node) {
    const Canvas* canvas = FindCanvas(node);
    const auto area = CanvasArea(node);
    if (canvas == nullptr || !area) {
        return std::nullopt;
    }
    // FindCanvas and Compute both stop at the nearest canvas, so this factor belongs to the same
    // canvas as the area.
    const float factor = canvas->GetScaleFactor();
    return UIRectArea{area->min * factor, area->max * factor};
}

}  // namespace cubefly
