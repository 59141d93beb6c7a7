// Sets the orthographic size of the camera on its node by how much wider the
// screen is than the canvas's design (clamped): a narrower screen sees more
// height, so that the visible width stays the design's. Every frame; without
// a canvas scaler (or a camera) it leaves the camera alone.
#pragma once

#include "engine/Component.h"
#include "engine/Weak.h"
#include "screens/ScreenFit.h"

namespace cubefly {

class Camera;
class Canvas;

class CameraSizeByScreenWidth final : public Component {
public:
    // Settings of the scene.
    Canvas* canvasScaler = nullptr;
    float minScale = 0.5f;
    float maxScale = 2.0f;

    float GetScale() const { return fit_.scale; }
    float GetOriginalSize() const { return originalSize_; }

protected:
    void Start() override;
    void Update() override;

private:
    void Fit(Camera& cam);

    ScreenFit fit_;
    float originalSize_ = 0.0f;
    Weak<Camera> cam_;
};

}  // namespace cubefly
