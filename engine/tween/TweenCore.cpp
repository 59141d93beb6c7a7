/*
 * Moves one tween's clock and decides when its life ends. GoTo checks the target, begins the tween
 * on its first move, then renders and calls back; Kill either ends it on the spot or has GoTo
 * carry it to its end. Both rest on state_, which leaves Playing once and never returns, so later
 * calls do nothing.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>

namespace cubefly {

TweenCore::TweenCore(float duration, uint64_t createdFrame)
    : duration_(duration), createdFrame_(createdFrame) {}

bool TweenCore::TargetsAlive() const {
    return target_.IsEmpty() || target_.Get() != nullptr;
}

float TweenCore::EasedFraction(double t, bool atEnd) const {
    if (atEnd || duration_ <= 0.0f) {
        return 1.0f;
    }
    return ease_(static_cast<float>(t / static_cast<double>(duration_)));
}

void TweenCore::Die(bool lostTarget) {
    if (state_ != State::Playing) {
        return;
    }
    state_ = State::Killed;
    lostTarget_ = lostTarget;
    OnKilled();
}

void TweenCore::GoTo(double t) {
    if (state_ != State::Playing || moving_) {
        return;
    }
    if (!TargetsAlive()) {
        Die(true);
        return;
    }
    moving_ = true;
    if (!begun_) {
        begun_ = true;
        Begin();
    }
    // Loops only when a callback asks to complete the tween during the move.
    for (;;) {
        // With a duration of 0.5, t = 0.499995 already counts as the end, and the clock is set to
        // exactly 0.5.
        const bool atEnd = completeRequested_ || t + kTimeEpsilon >= static_cast<double>(duration_);
        const double at = atEnd ? static_cast<double>(duration_) : std::max(t, 0.0);
        elapsed_ = at;
        Render(at, atEnd);
        if (state_ != State::Playing) {
            break;
        }
        if (onUpdate_) {
            onUpdate_();
        }
        if (state_ != State::Playing) {
            break;
        }
        if (completeRequested_ && !atEnd) {
            continue;
        }
        if (atEnd) {
            // Set before the callback, so a Kill from inside it finds the tween ended and returns
            // at once.
            state_ = State::Completed;
            if (onComplete_) {
                // A copy: the callback may replace the tween's callbacks.
                const Action onComplete = onComplete_;
                onComplete();
            }
        }
        break;
    }
    moving_ = false;
}

void TweenCore::Kill(bool complete) {
    if (state_ != State::Playing) {
        return;
    }
    if (!complete) {
        Die(false);
        return;
    }
    completeRequested_ = true;
    // During a move GoTo would turn a nested call away; the flag alone sends its loop round again
    // to the end.
    if (!moving_) {
        GoTo(static_cast<double>(duration_));
    }
}

}  // namespace cubefly
