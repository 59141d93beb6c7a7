// The alpha a UI node is drawn with: the product of the group alphas on the
// node and on every node above it (a disabled group counts as opaque).
#pragma once

namespace cubefly {

class Node;

class EffectiveAlpha {
public:
    EffectiveAlpha() = delete;

    static float Of(const Node& node);
};

}  // namespace cubefly
