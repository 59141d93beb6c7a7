#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"

namespace cubefly {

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
    momentCount_ = 0;
    Sample();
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
    offset_ = std::clamp(offset_ + event.delta.y * UnitsPerPixel(), 0.0f, GetMaxOffset());
    Apply();
    if (event.delta.y != 0.0f) {
        Sample();
    }
}

void ScrollView::OnEndDrag(const PointerEvent& event) {
    OnDrag(event);
    if (dragging_) {
        velocity_ = FingerSpeed();
    }
    dragging_ = false;
}

void ScrollView::Sample() {
    const double now = Time();
    if (momentCount_ > 0 && moments_[momentCount_ - 1].time == now) {
        moments_[momentCount_ - 1].offset = offset_;  // a later move of the same frame
        return;
    }
    if (momentCount_ == kMoments) {
        std::move(moments_.begin() + 1, moments_.end(), moments_.begin());
        --momentCount_;
    }
    moments_[momentCount_++] = {now, offset_};
}

float ScrollView::FingerSpeed() const {
    // Two frames at least, for a frame rate too slow for the window.
    const double window = std::max(VelocityWindow, 2.0 * static_cast<double>(DeltaTime()));
    if (momentCount_ < 2 || Time() - moments_[momentCount_ - 1].time > window) {
        return 0.0f;  // it never moved, or held still before letting go
    }
    // Its speed as it last moved: over the window up to its last move (a
    // slow frame rate may leave the release a frame of its own).
    const Moment& last = moments_[momentCount_ - 1];
    for (size_t i = 0; i + 1 < momentCount_; ++i) {
        const double elapsed = last.time - moments_[i].time;
        if (elapsed <= window && elapsed > 0.0) {
            return static_cast<float>((last.offset - moments_[i].offset) / elapsed);
        }
    }
    return 0.0f;
}

void ScrollView::OnEnable() {
    dragging_ = false;
    velocity_ = 0.0f;
}

void ScrollView::Update() {
    const float dt = DeltaTime();
    if (dragging_ || dt <= 0.0f) {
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
