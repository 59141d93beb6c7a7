/*
 * Remembers the camera's starting orthographic size and divides it by the clamped screen scale at
 * each update. Until Start has found both a canvas scaler and a camera, cam_ stays empty and
 * Update does nothing.
 */
#include "screens/CameraSizeByScreenWidth.h"

#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

const std::string kNoCamera = "CameraSizeByScreenWidth has no camera on its node: ";

}  // namespace

void CameraSizeByScreenWidth::Start() {
    if (canvasScaler == nullptr) {
        return;  // inert
    }
    Camera* cam = GetNode().GetComponent<Camera>();
    if (cam == nullptr) {
        Log::Error(kNoCamera + GetNode().GetName());
        return;
    }
    cam_ = cam;
    // Read before the first Fit, which overwrites the camera's size.
    originalSize_ = cam->GetOrthographicSize();
    fit_.canvasWidthHeightRatio = ScreenFit::ReferenceRatio(*canvasScaler);
    Fit(*cam);
}

void CameraSizeByScreenWidth::Update() {
    if (Camera* cam = cam_.Get()) {
        Fit(*cam);
    }
}

void CameraSizeByScreenWidth::Fit(Camera& cam) {
    const float scale = fit_.Update(GetEngine().GetScreenSize(), minScale, maxScale);
    // Dividing by the original size's scale avoids build-up over frames: size 5 at scale 0.5 gives
    // 10 each time.
    cam.SetOrthographicSize(originalSize_ / scale);
}

}  // namespace cubefly
