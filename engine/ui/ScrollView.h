// A vertical scrolling list: the node's rectangle is the viewport (put a
// RectMask beside it to clip the list to it), `content` the list, anchored at
// the viewport's top and as tall as SetContentHeight says. A drag anywhere on
// the viewport, on its buttons too, moves the list with the finger; let go,
// it glides on and slows down (inertia) and stops at either end. The offset
// is how far the list has moved up, 0 at its top.
#pragma once

#include <array>
#include <cstddef>

#include "engine/input/PointerTarget.h"

namespace cubefly {

class Node;

class ScrollView final : public PointerTarget {
public:
    // The share of its speed a gliding list keeps after one second.
    static constexpr float DecelerationRate = 0.135f;
    // Below this speed (canvas units a second) a glide stops.
    static constexpr float StopSpeed = 4.0f;
    // A release glides at the finger's speed over this last stretch of time
    // before its last move (game seconds); a finger that held still for
    // longer before it lets go does not glide.
    static constexpr double VelocityWindow = 0.15;

    Node* content = nullptr;

    // In canvas units; the list scrolls by what exceeds the viewport.
    void SetContentHeight(float height);
    float GetContentHeight() const { return contentHeight_; }
    float GetViewportHeight() const;
    float GetMaxOffset() const;
    float GetOffset() const { return offset_; }
    // Moves the list (clamped to its ends) and stops a glide.
    void SetOffset(float offset);
    float GetVelocity() const { return velocity_; }
    bool IsDragging() const { return dragging_; }

    bool TakesDrags() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    // Screen pixels to canvas units of the viewport.
    float UnitsPerPixel() const;
    void Apply();
    void Sample();
    // The finger's speed as it last moved, in canvas units a second.
    float FingerSpeed() const;

    float contentHeight_ = 0.0f;
    float offset_ = 0.0f;
    float velocity_ = 0.0f;
    bool dragging_ = false;
    // Where the list was at the last moments of a drag, oldest first.
    struct Moment {
        double time = 0.0;
        float offset = 0.0f;
    };
    static constexpr size_t kMoments = 16;
    std::array<Moment, kMoments> moments_{};
    size_t momentCount_ = 0;
};

}  // namespace cubefly
