// A handle to a sequence: tweens, intervals and callbacks on one timeline.
// Elements are added before the sequence first moves (in the frame that made
// it); later additions, and tweens that have begun or sit in another
// sequence, are refused with an error in the log.
//
//     auto pop = GetEngine().Tweens().CreateSequence()
//         .Append(Tweens::Scale(label, 1.5f, 0.1f).SetEase(Ease::OutQuart))
//         .AppendInterval(0.15f)
//         .Append(Tweens::Scale(label, 1.0f, 0.15f).SetEase(Ease::InSine));
#pragma once

#include "engine/tween/Tween.h"

namespace cubefly {

class SequenceCore;

class Sequence final : public TweenControls<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceCore>& core);

    // At the end of the timeline.
    Sequence& Append(const TweenRef& tween);
    // At the start of the element added last (with it).
    Sequence& Join(const TweenRef& tween);
    // At a time from the start of the sequence.
    Sequence& Insert(float atTime, const TweenRef& tween);
    // A pause at the end of the timeline.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(Action callback);
    Sequence& InsertCallback(float atTime, Action callback);

private:
    std::shared_ptr<SequenceCore> Open(const char* operation) const;
    Sequence& Place(const char* operation, double start, const TweenRef& tween);
};

}  // namespace cubefly
