#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"

namespace cubefly {

float Canvas::GetScaleFactor() const {
    const glm::ivec2 screen = GetEngine().GetScreenSize();
    if (screen.x <= 0 || screen.y <= 0) {
        return 1.0f;
    }
    // Blend in log space, so that a match of 0.5 treats width and height alike.
    const float widthScale = static_cast<float>(screen.x) / referenceResolution_.x;
    const float heightScale = static_cast<float>(screen.y) / referenceResolution_.y;
    const float match = std::clamp(match_, 0.0f, 1.0f);
    const float logScale = std::log2(widthScale) * (1.0f - match) + std::log2(heightScale) * match;
    return std::exp2(logScale);
}

glm::vec2 Canvas::GetSize() const {
    const glm::ivec2 screen = GetEngine().GetScreenSize();
    return glm::vec2(screen) / GetScaleFactor();
}

}  // namespace cubefly
