// The timeline of a sequence: tweens, intervals and callbacks placed at start
// times. Moving its clock moves every element that has started to its own
// time (start to end in one move when a frame spans it), in order of start,
// so time left over by one element goes on in the next. It completes when the
// last element ends, and dies silently when any element loses its target.
#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace cubefly {

class SequenceCore final : public TweenCore {
public:
    explicit SequenceCore(uint64_t createdFrame) : TweenCore(0.0f, createdFrame) {}

    // Places a tween (or a sequence) at a time; the timeline grows to hold it.
    void Place(double start, std::shared_ptr<TweenCore> tween);
    void PlaceCallback(double start, Action callback);
    // A pause at the end of the timeline; it counts as the element added last.
    void AddInterval(double seconds);

    // Where Append puts the next element, and where Join puts it.
    double End() const { return static_cast<double>(Duration()); }
    double LastStart() const { return lastStart_; }

protected:
    bool TargetsAlive() const override;
    void Begin() override;
    void Render(double t, bool atEnd) override;
    void OnKilled() override;

private:
    void ExtendTo(double end);

    struct Element {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // null for a callback
        Action callback;
        bool done = false;
    };

    std::vector<Element> elements_;
    double lastStart_ = 0.0;
};

}  // namespace cubefly
