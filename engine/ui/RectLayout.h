// Layout of UI rectangles. A UI node's frame is where its rectangle lies on
// its canvas: the rectangle in the node's own units (its pivot at the origin)
// and the mapping from those units to canvas units (canvas origin at the
// bottom left, y up). A node is placed in its parent's rectangle by its
// anchors, pivot, anchored position and size delta; its local position adds
// to the anchored position (it is what position tweens and slide effects
// move), and its local scale scales it, and everything below it, about its
// pivot. Rotation plays no part: UI rectangles stay axis-aligned. A node
// without a rectangle fills its parent's. A canvas node's frame is the canvas's
// rectangle, whatever its own rectangle says.
#pragma once

#include <glm/vec2.hpp>
#include <optional>

namespace cubefly {

class Canvas;
class Node;

// An axis-aligned rectangle by its corners, min at the bottom left.
struct UIRectArea {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const glm::vec2& point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    friend bool operator==(const UIRectArea&, const UIRectArea&) = default;
};

struct UIFrame {
    glm::vec2 origin{0.0f};    // canvas position of the node's pivot
    glm::vec2 scale{1.0f};     // canvas units per unit of the node
    glm::vec2 localMin{0.0f};  // the rectangle in the node's units
    glm::vec2 localMax{0.0f};

    // The rectangle in canvas units (a negative scale flips it, still min to max).
    UIRectArea CanvasArea() const;
    // Its size in the node's own units (the size that text wraps in).
    glm::vec2 LocalSize() const { return localMax - localMin; }
};

class RectLayout {
public:
    RectLayout() = delete;

    // The frame of a canvas's own node: the whole canvas.
    static UIFrame CanvasFrame(const Canvas& canvas);
    // The frame of a node placed in its parent's frame.
    static UIFrame ChildFrame(const UIFrame& parent, const Node& child);

    // The canvas a node belongs to: the nearest canvas on it or above it.
    static Canvas* FindCanvas(const Node& node);
    // The frame of any node under a canvas, computed from the canvas down;
    // nothing for a node that is under no canvas.
    static std::optional<UIFrame> Compute(const Node& node);
    // The node's rectangle in canvas units and in screen pixels (origin at
    // the bottom left), or nothing outside a canvas.
    static std::optional<UIRectArea> CanvasArea(const Node& node);
    static std::optional<UIRectArea> ScreenArea(const Node& node);
};

}  // namespace cubefly
