// Base of what the UI draws (images, text labels). A graphic that is a
// raycast target takes the presses on its rectangle: they go to the nearest
// enabled pointer target on its node or above it (a button), or, with none,
// stop at the graphic itself, so that nothing behind a visible panel is
// touched through it.
#pragma once

#include "engine/input/PointerTarget.h"

namespace cubefly {

class UIGraphic : public PointerTarget {
public:
    bool IsRaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool raycastTarget) { raycastTarget_ = raycastTarget; }

protected:
    explicit UIGraphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

private:
    bool raycastTarget_;
};

}  // namespace cubefly
