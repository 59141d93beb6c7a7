/*
 * Keeps the list of running tweens and moves them step by step. Add appends to the list, Step
 * advances the top-level tweens by the frame's delta time, and Compact drops those that ended or
 * now belong to a sequence. Callbacks run inside Step and may add or kill tweens, so erasing waits
 * until its loop is over.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Engine.h"
#include "engine/tween/SequenceCore.h"
#include "platform/Log.h"

namespace cubefly {

float TweenManager::CheckedDuration(float duration) {
    if (std::isfinite(duration) && duration >= 0.0f) {
        return duration;
    }
    Log::Error("Tween duration " + std::to_string(duration) +
               " is not a time of 0 or more; the tween ends at its first step");
    return 0.0f;
}

uint64_t TweenManager::CurrentFrame() const {
    return engine_.FrameCount();
}

std::shared_ptr<TweenCore> TweenManager::Add(std::shared_ptr<TweenCore> core) {
    tweens_.push_back(core);
    return core;
}

// The getter hands back the captured from, so the start is fixed here rather than read when the
// tween begins. With an empty onValue the tween just runs out its time.
Tween TweenManager::Float(float from, float to, float duration, ActionT<float> onValue) {
    return To<float>([from] { return from; },
                     [onValue = std::move(onValue)](const float& value) {
                         if (onValue) {
                             onValue(value);
                         }
                     },
                     to, duration);
}

Sequence TweenManager::CreateSequence() {
    auto core = std::make_shared<SequenceCore>(CurrentFrame());
    Add(core);
    return Sequence(core);
}

void TweenManager::Step(float deltaTime, uint64_t frame) {
    inStep_ = true;
    // Tweens made during the step (by callbacks) are appended and wait for
    // the next frame, as do those made earlier in this frame.
    const size_t count = tweens_.size();
    bool anyEnded = false;
    for (size_t i = 0; i < count; ++i) {
        // The reference is to the tween itself, not to its slot in the list, so it stays valid
        // when a callback appends and the list reallocates.
        TweenCore& tween = *tweens_[i];
        if (tween.IsNested() || tween.GetState() != TweenCore::State::Playing) {
            anyEnded = true;
            continue;
        }
        if (tween.CreatedFrame() < frame) {
            tween.GoTo(tween.Elapsed() + static_cast<double>(deltaTime));
            anyEnded = anyEnded || tween.GetState() != TweenCore::State::Playing;
        }
    }
    inStep_ = false;
    if (anyEnded) {
        Compact();
    }
}

void TweenManager::Compact() {
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const std::shared_ptr<TweenCore>& tween) {
                                     return tween->IsNested() ||
                                            tween->GetState() != TweenCore::State::Playing;
                                 }),
                  tweens_.end());
}

void TweenManager::KillAll(bool complete) {
    // Completing may start new tweens; those live on.
    const std::vector<std::shared_ptr<TweenCore>> current = tweens_;
    for (const auto& tween : current) {
        if (!tween->IsNested()) {
            tween->Kill(complete);
        }
    }
    // Inside Step the erasing is left to Step, whose loop still uses indexes into this list.
    if (!inStep_) {
        Compact();
    }
}

// IsPlaying also checks the target, so a tween whose target has gone is left out even before Step
// finds it dead.
size_t TweenManager::Count() const {
    return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) {
        return !t->IsNested() && t->IsPlaying();
    }));
}

}  // namespace cubefly
