/*
 * Records the node's scale and the canvas's ratio once, then sets the scale from them at each
 * update.
 */
#include "screens/ScaleByScreenWidth.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace cubefly {

void ScaleByScreenWidth::Awake() {
    if (canvasScaler == nullptr) {
        return;  // inert
    }
    fitting_ = true;
    originalScale_ = GetNode().GetLocalScale();
    fit_.canvasWidthHeightRatio = ScreenFit::ReferenceRatio(*canvasScaler);
    Fit();
}

void ScaleByScreenWidth::Update() {
    if (fitting_) {
        Fit();
    }
}

void ScaleByScreenWidth::Fit() {
    const float scale = fit_.Update(GetEngine().GetScreenSize(), minScale, maxScale);
    // Starts from the recorded scale, since scaling the current one would compound: a factor of
    // 1.2 would reach 1.44 after two frames.
    GetNode().SetLocalScale(inverted ? originalScale_ / scale : originalScale_ * scale);
}

}  // namespace cubefly
