/*
 * Advances an angle each update and sets the scale from its sine, always relative to the rest
 * scale read in Start.
 */
#include "screens/SinePulse.h"

#include <cmath>

#include "app/ActionUtils.h"
#include "engine/Node.h"

namespace cubefly {

void SinePulse::Start() {
    OnAwakePulse();
    rectTransform_ = &GetNode();
    originScale_ = rectTransform_->GetLocalScale();
    if (startOnAwake) {
        StartEffect();
    }
}

void SinePulse::StartEffect() {
    isStarting_ = true;
    isWaitStop_ = false;
    angle_ = 0.0f;
}

void SinePulse::StopEffect(Action callback) {
    stopCallback_ = std::move(callback);
    isWaitStop_ = true;
}

void SinePulse::Update() {
    if (!isStarting_ || rectTransform_ == nullptr) {
        return;
    }
    angle_ += angleSpeed * DeltaTime();
    bool ends = false;
    if (angle_ >= twoPI) {
        if (isWaitStop_) {
            // The sine of 0 is 0, so the last frame lands exactly on the rest scale.
            angle_ = 0.0f;
            ends = true;
        } else {
            // Carries the excess over, so 6.4 goes on from about 0.117 and the rhythm does not
            // drift.
            angle_ -= twoPI;
        }
    }
    const float s = half * std::sin(angle_);
    rectTransform_->SetLocalScale(originScale_ * (1.0f + s));
    if (ends) {
        // Cleared before the callback runs, so that a callback may call StartEffect and have it
        // last.
        isStarting_ = false;
        ActionUtils::Execute(stopCallback_);  // kept for the next stop
    }
}

}  // namespace cubefly
