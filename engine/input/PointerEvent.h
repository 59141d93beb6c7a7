// One pointer event as targets receive it. Positions are screen pixels with
// the origin at the bottom left.
#pragma once

#include <glm/vec2.hpp>

namespace cubefly {

struct PointerEvent {
    int pointerId = 0;
    glm::vec2 position{0.0f};
    // Movement since this pointer's previous event (0 on pointer down).
    glm::vec2 delta{0.0f};
    // Where the pointer went down.
    glm::vec2 pressPosition{0.0f};
    // The pointer has moved past the drag threshold since it went down.
    bool dragging = false;
};

}  // namespace cubefly
