/*
 * Plays the elements of a sequence from one clock. Additions append to elements_ and stretch the
 * duration; Begin sorts them by start, which Render relies on to stop early. Render moves each
 * started element to its local time and marks it done once finished, so it is not visited again.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace cubefly {

void SequenceCore::Place(double start, std::shared_ptr<TweenCore> tween) {
    // Read before the tween is moved into the list. Start 0.5 and duration 0.3 give an end of 0.8.
    const double end = start + static_cast<double>(tween->Duration());
    tween->MarkNested();
    elements_.push_back({start, std::move(tween), {}, false});
    lastStart_ = start;
    ExtendTo(end);
}

void SequenceCore::PlaceCallback(double start, Action callback) {
    elements_.push_back({start, nullptr, std::move(callback), false});
    lastStart_ = start;
    ExtendTo(start);
}

// Adds no element, only length; a Join that follows lands at the start of the pause.
void SequenceCore::AddInterval(double seconds) {
    lastStart_ = End();
    ExtendTo(End() + seconds);
}

// Only ever lengthens, so inserting something short early on keeps the end.
void SequenceCore::ExtendTo(double end) {
    if (end > End()) {
        SetDuration(static_cast<float>(end));
    }
}

bool SequenceCore::TargetsAlive() const {
    if (!TweenCore::TargetsAlive()) {
        return false;
    }
    for (const Element& element : elements_) {
        if (element.tween && element.tween->GetState() == State::Playing &&
            !element.tween->IsPlaying()) {
            return false;
        }
    }
    return true;
}

void SequenceCore::Begin() {
    // Insert may place elements before earlier ones; equal starts keep the
    // order in which they were added.
    std::stable_sort(elements_.begin(), elements_.end(),
                     [](const Element& a, const Element& b) { return a.start < b.start; });
}

void SequenceCore::Render(double t, bool atEnd) {
    for (Element& element : elements_) {
        if (element.done) {
            continue;
        }
        if (!atEnd && t + kTimeEpsilon < element.start) {
            break;  // sorted: nothing later has started either
        }
        if (element.tween) {
            TweenCore& tween = *element.tween;
            // At t = 0.4 an element that starts at 0.25 goes to 0.15. At the end each tween gets
            // its full duration instead, free of rounding in the subtraction.
            tween.GoTo(atEnd ? static_cast<double>(tween.Duration()) : t - element.start);
            if (tween.LostTarget()) {
                Die(true);
                return;
            }
            element.done = tween.GetState() != State::Playing;
        } else {
            // Set before the call, so the callback is already spent whatever it does to the
            // sequence.
            element.done = true;
            if (element.callback) {
                element.callback();
            }
        }
        if (GetState() != State::Playing || (CompleteRequested() && !atEnd)) {
            return;  // killed by a callback, or asked to jump to the end
        }
    }
}

void SequenceCore::OnKilled() {
    for (Element& element : elements_) {
        if (element.tween) {
            element.tween->Kill(false);
        }
    }
}

}  // namespace cubefly
