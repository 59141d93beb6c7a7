#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace cubefly {

namespace {
// How quickly the speed follows the finger while it drags (per second).
constexpr float kVelocityFollow = 10.0f;
}  // namespace

void ScrollView::SetContentHeight(float height) {
    contentHeight_ = std::max(0.0f, height);
    SetOffset(offset_);
}

float ScrollView::GetViewportHeight() const {
    const auto frame = RectLayout::Compute(GetNode());
    return frame ? frame->LocalSize().y : 0.0f;
}

float ScrollView::GetMaxOffset() const {
    return std::max(0.0f, contentHeight_ - GetViewportHeight());
}

void ScrollView::SetOffset(float offset) {
    offset_ = std::clamp(offset, 0.0f, GetMaxOffset());
    velocity_ = 0.0f;
    Apply();
}

float ScrollView::UnitsPerPixel() const {
    const Canvas* canvas = RectLayout::FindCanvas(GetNode());
    const auto frame = RectLayout::Compute(GetNode());
    const float scale =
        (canvas != nullptr ? canvas->GetScaleFactor() : 1.0f) * (frame ? frame->scale.y : 1.0f);
    return scale > 0.0f ? 1.0f / scale : 1.0f;
}

void ScrollView::OnPointerDown(const PointerEvent& event) {
    (void)event;
    velocity_ = 0.0f;  // a gliding list stops under the finger
}

void ScrollView::OnBeginDrag(const PointerEvent& event) {
    dragging_ = true;
    velocity_ = 0.0f;
    frameMove_ = 0.0f;
    // The way to the drag threshold as well: the list stays under the finger.
    const float before = (event.position.y - event.pressPosition.y) - event.delta.y;
    offset_ = std::clamp(offset_ + before * UnitsPerPixel(), 0.0f, GetMaxOffset());
    Apply();
}

void ScrollView::OnDrag(const PointerEvent& event) {
    if (!dragging_) {
        return;
    }
    // Screen y grows upwards, and so does the offset: the list follows the finger.
    const float move = event.delta.y * UnitsPerPixel();
    frameMove_ += move;
    offset_ = std::clamp(offset_ + move, 0.0f, GetMaxOffset());
    Apply();
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    OnDrag(event);
    if (dragging_) {
        FollowFinger();  // the release's frame counts too
    }
    dragging_ = false;
}

void ScrollView::FollowFinger() {
    const float dt = DeltaTime();
    if (dt > 0.0f) {
        const float follow = std::min(1.0f, dt * kVelocityFollow);
        velocity_ += (frameMove_ / dt - velocity_) * follow;
    }
    frameMove_ = 0.0f;
}

void ScrollView::OnEnable() {
    dragging_ = false;
    velocity_ = 0.0f;
}

void ScrollView::Update() {
    const float dt = DeltaTime();
    if (dt <= 0.0f) {
        return;
    }
    if (dragging_) {
        FollowFinger();
        return;
    }
    velocity_ *= std::pow(DecelerationRate, dt);
    if (std::fabs(velocity_) < StopSpeed) {
        velocity_ = 0.0f;  // slow enough to stop (or not moving at all)
        return;
    }
    const float next = offset_ + velocity_ * dt;
    offset_ = std::clamp(next, 0.0f, GetMaxOffset());
    if (offset_ != next) {
        velocity_ = 0.0f;  // at an end
    }
    Apply();
}

void ScrollView::Apply() {
    if (content == nullptr) {
        return;
    }
    UIRect& rect = content->AddRect();
    rect.anchoredPosition.y = offset_;
}

}  // namespace cubefly
