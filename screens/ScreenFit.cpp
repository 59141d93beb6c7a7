/*
 * Compares the screen's aspect ratio with the canvas's, which the caller stores before the first
 * Update.
 */
#include "screens/ScreenFit.h"

#include <algorithm>

#include "engine/ui/Canvas.h"

namespace cubefly {

float ScreenFit::ReferenceRatio(const Canvas& canvas) {
    const glm::vec2& reference = canvas.GetReferenceResolution();
    return reference.x / reference.y;
}

float ScreenFit::Update(const glm::ivec2& screenSize, float minScale, float maxScale) {
    screenWidthHeightRatio = static_cast<float>(screenSize.x) / static_cast<float>(screenSize.y);
    // A 1536 by 2048 screen on a 1080 by 1920 canvas gives 0.75 / 0.5625, about 1.33. minScale
    // must not exceed maxScale.
    scale = std::clamp(screenWidthHeightRatio / canvasWidthHeightRatio, minScale, maxScale);
    return scale;
}

}  // namespace cubefly
