// The opacity of a node's UI subtree: the UI toolkit multiplies the alphas of
// the groups above an element into its drawn alpha. Fades tween this value.
#pragma once

#include <algorithm>

#include "engine/Component.h"

namespace cubefly {

class GroupAlpha final : public Component {
public:
    float GetAlpha() const { return alpha_; }
    // Clamped to 0..1: eases that overshoot never make a group more than opaque.
    void SetAlpha(float alpha) { alpha_ = std::clamp(alpha, 0.0f, 1.0f); }

private:
    float alpha_ = 1.0f;
};

}  // namespace cubefly
