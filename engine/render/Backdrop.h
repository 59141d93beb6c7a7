// Marks a UI node as part of the backdrop: the node and everything under it
// are drawn behind the block instead of over it, in their canvas's order.
// (The screen's background image needs no mark when it is the first thing
// the UI draws; see UiLayers.)
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace cubefly {

class Node;

class Backdrop final : public Component {
public:
    // The screen's clear colour when the backdrop does not set one.
    static constexpr Color kDefaultColor{0.80f, 0.85f, 0.91f, 1.0f};

    // Whether an enabled backdrop is on the node or on one of its ancestors.
    static bool IsInBackdrop(const Node& node);
};

}  // namespace cubefly
