// The state shared by every tween and sequence: its clock, duration,
// callbacks, target and life. Game code never holds one; it holds the
// handles of Tween.h, which refer to it weakly.
//
// A tween's clock moves only through GoTo: the tween manager moves top-level
// tweens by the frame's delta time, a sequence moves the tweens placed on its
// timeline. The first move begins the tween (it reads its start values then,
// not at creation); the move that reaches the duration completes it.
#pragma once

#include <cstdint>

#include "engine/Action.h"
#include "engine/Object.h"
#include "engine/Weak.h"
#include "engine/tween/Easing.h"

namespace cubefly {

class TweenCore {
public:
    enum class State { Playing, Completed, Killed };

    // Slack for the end of the clock, so that the rounding of float frame
    // times (18 frames of 1/60 s add up to a hair under 0.3 s) never costs a
    // frame; the same as the routines'.
    static constexpr double kTimeEpsilon = 1e-5;

    TweenCore(float duration, uint64_t createdFrame);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Moves the clock to t seconds from the start (the end at most): renders
    // the value, calls OnUpdate, and OnComplete when the end is reached. A
    // tween whose target has gone dies here without writing or calling back.
    void GoTo(double t);
    // Ends the tween; with complete, first jumps to its end (values, callbacks
    // and OnComplete as if its time had run out). A tween that is moving its
    // clock finishes that move first.
    void Kill(bool complete);

    // Playing, and its target (if bound) still lives.
    bool IsPlaying() const { return state_ == State::Playing && TargetsAlive(); }
    State GetState() const { return state_; }
    bool IsBegun() const { return begun_; }
    // Died because its target went (as opposed to being killed or completed).
    bool LostTarget() const { return lostTarget_; }

    float Duration() const { return duration_; }
    double Elapsed() const { return elapsed_; }
    uint64_t CreatedFrame() const { return createdFrame_; }

    void SetEase(EaseFunction ease) { ease_ = ease; }
    void SetOnUpdate(Action action) { onUpdate_ = std::move(action); }
    void SetOnComplete(Action action) { onComplete_ = std::move(action); }
    void SetTarget(Weak<Object> target) { target_ = target; }

    // Owned by a sequence: the manager no longer moves it.
    bool IsNested() const { return nested_; }
    void MarkNested() { nested_ = true; }

protected:
    // The whole way from start to end values, in the eased fraction.
    float EasedFraction(double t, bool atEnd) const;
    virtual bool TargetsAlive() const;
    // Reads the start values; called once, at the first move.
    virtual void Begin() {}
    // Writes the state at time t; atEnd means t is the duration.
    virtual void Render(double t, bool atEnd) = 0;
    // Called once when the tween is killed or loses its target.
    virtual void OnKilled() {}

    void SetDuration(float duration) { duration_ = duration; }
    void Die(bool lostTarget);
    bool CompleteRequested() const { return completeRequested_; }

private:
    float duration_;
    double elapsed_ = 0.0;
    uint64_t createdFrame_;
    EaseFunction ease_ = Easing::Get(Easing::kDefault);
    Action onUpdate_;
    Action onComplete_;
    Weak<Object> target_;
    State state_ = State::Playing;
    bool begun_ = false;
    bool moving_ = false;
    bool completeRequested_ = false;
    bool nested_ = false;
    bool lostTarget_ = false;
};

}  // namespace cubefly
