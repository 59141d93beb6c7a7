// The factor shared by the screen-fitting components: how much wider than
// the canvas's reference resolution the screen is, as a ratio of aspect
// ratios, clamped.
#pragma once

#include <glm/vec2.hpp>

namespace cubefly {

class Canvas;

struct ScreenFit {
    float canvasWidthHeightRatio = 1.0f;
    float screenWidthHeightRatio = 1.0f;
    float scale = 1.0f;

    // Reference width over height of the canvas's scaler.
    static float ReferenceRatio(const Canvas& canvas);
    // Records the screen's ratio and returns the clamped factor (also kept in `scale`).
    float Update(const glm::ivec2& screenSize, float minScale, float maxScale);
};

}  // namespace cubefly
