// Handles to running tweens, the form game code keeps: a Tween (one value) or
// a Sequence (a timeline, Sequence.h). A handle may be empty, and it outlives
// its tween safely: once the tween has completed, been killed or lost its
// target, IsActive() is false and Kill() does nothing. Copies name the same
// tween. The setters return the handle, so that a tween is made and set up in
// one expression:
//
//     zoomTweener = Tweens::LocalMoveZ(camera, z, 0.2f)
//                       .OnComplete([this] { isZoomTweening = false; });
#pragma once

#include <memory>
#include <utility>

#include "engine/Action.h"
#include "engine/Object.h"
#include "engine/Weak.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenCore.h"

namespace cubefly {

// What every handle has: the tween it names, weakly.
class TweenRef {
public:
    TweenRef() = default;
    explicit TweenRef(const std::shared_ptr<TweenCore>& core)
        : core_(core), named_(core != nullptr) {}

    // Never named a tween (as opposed to naming one that has ended).
    bool IsEmpty() const { return !named_; }
    // Still running: not completed, not killed, its target alive.
    bool IsActive() const {
        const auto core = core_.lock();
        return core && core->IsPlaying();
    }
    // Ends the tween where it stands; with complete, first jumps to its end
    // with its callbacks. Nothing happens to a tween that has ended.
    void Kill(bool complete = false) const {
        if (const auto core = core_.lock()) {
            core->Kill(complete);
        }
    }
    void Reset() {
        core_.reset();
        named_ = false;
    }

    float Duration() const {
        const auto core = core_.lock();
        return core ? core->Duration() : 0.0f;
    }
    float Elapsed() const {
        const auto core = core_.lock();
        return core ? static_cast<float>(core->Elapsed()) : 0.0f;
    }

    std::shared_ptr<TweenCore> Core() const { return core_.lock(); }

private:
    std::weak_ptr<TweenCore> core_;
    bool named_ = false;
};

// The setters shared by both handles, returning the handle's own type.
template <class Self>
class TweenControls : public TweenRef {
public:
    using TweenRef::TweenRef;

    // Runs after every move of the tween's clock (every frame while it runs).
    Self& OnUpdate(Action action) {
        if (const auto core = Core()) {
            core->SetOnUpdate(std::move(action));
        }
        return static_cast<Self&>(*this);
    }
    // Runs once, in the frame in which the tween reaches its end.
    Self& OnComplete(Action action) {
        if (const auto core = Core()) {
            core->SetOnComplete(std::move(action));
        }
        return static_cast<Self&>(*this);
    }
    // Binds the tween to an object: when it goes, the tween dies silently
    // (no more writes, no callbacks). The node helpers bind their node.
    Self& SetTarget(Weak<Object> target) {
        if (const auto core = Core()) {
            core->SetTarget(target);
        }
        return static_cast<Self&>(*this);
    }
};

class Tween final : public TweenControls<Tween> {
public:
    using TweenControls::TweenControls;

    Tween& SetEase(Ease ease) { return SetEase(Easing::Get(ease)); }
    Tween& SetEase(EaseFunction ease) {
        if (const auto core = Core(); core && ease != nullptr) {
            core->SetEase(ease);
        }
        return *this;
    }
};

}  // namespace cubefly
