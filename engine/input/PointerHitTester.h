// The seam through which the UI finds what lies under a pointer: a tester
// returns the topmost enabled target at a screen point, or null to let the
// point fall through to testers behind it and, last, to the full-screen
// receiver. Testers register with the engine's PointerInput and must remove
// themselves before they die.
#pragma once

#include <glm/vec2.hpp>

namespace cubefly {

class PointerTarget;

class PointerHitTester {
public:
    virtual ~PointerHitTester() = default;
    // screenPoint in pixels, origin at the bottom left.
    virtual PointerTarget* HitTest(const glm::vec2& screenPoint) = 0;
};

}  // namespace cubefly
