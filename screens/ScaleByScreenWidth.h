// Scales its node by how much wider the screen is than the canvas's design
// (the ratio of the two aspect ratios, clamped), or divides by it when
// inverted; every frame, so that it follows rotation and resizing. Without a
// canvas scaler it leaves the node alone.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "screens/ScreenFit.h"

namespace cubefly {

class Canvas;

class ScaleByScreenWidth final : public Component {
public:
    // Settings of the scene.
    Canvas* canvasScaler = nullptr;
    float minScale = 0.5f;
    float maxScale = 2.0f;
    bool inverted = false;

    float GetScale() const { return fit_.scale; }
    float GetCanvasWidthHeightRatio() const { return fit_.canvasWidthHeightRatio; }
    float GetScreenWidthHeightRatio() const { return fit_.screenWidthHeightRatio; }
    const glm::vec3& GetOriginalScale() const { return originalScale_; }

protected:
    void Awake() override;
    void Update() override;

private:
    void Fit();

    ScreenFit fit_;
    glm::vec3 originalScale_{1.0f};
    bool fitting_ = false;
};

}  // namespace cubefly
