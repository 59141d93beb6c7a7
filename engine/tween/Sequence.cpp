/*
 * Checks each addition to a sequence and passes the accepted ones to its SequenceCore, which holds
 * the timeline. Open vets the sequence, ValidTime the times and Place the tween. A refusal is
 * logged and leaves the timeline unchanged, and the handle is returned either way, so a chain of
 * calls carries on.
 */
#include "engine/tween/Sequence.h"

#include <cmath>
#include <string>

#include "engine/tween/SequenceCore.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

constexpr const char* kRefused = "Tween sequence: ";

// Refuses NaN and infinity as well as negative times; a NaN start would have no place in the order
// by which the core sorts its elements.
bool ValidTime(const char* operation, float seconds) {
    if (std::isfinite(seconds) && seconds >= 0.0f) {
        return true;
    }
    Log::Error(std::string(kRefused) + operation + " needs a time of 0 or more, got " +
               std::to_string(seconds));
    return false;
}

}  // namespace

Sequence::Sequence(const std::shared_ptr<SequenceCore>& core) : TweenControls(core) {}

// Returns the core only while elements may still be added, otherwise null after logging the
// reason. An empty handle is reported as ended.
std::shared_ptr<SequenceCore> Sequence::Open(const char* operation) const {
    auto core = std::static_pointer_cast<SequenceCore>(Core());
    if (!core || core->GetState() != TweenCore::State::Playing) {
        Log::Error(std::string(kRefused) + operation + " on a sequence that has ended");
        return nullptr;
    }
    if (core->IsBegun() || core->IsNested()) {
        Log::Error(std::string(kRefused) + operation +
                   " on a sequence that has started or sits in another sequence");
        return nullptr;
    }
    return core;
}

// The tween must be fresh too: still playing, not begun and in no other sequence, so that a single
// timeline drives it.
Sequence& Sequence::Place(const char* operation, double start, const TweenRef& tween) {
    const auto core = Open(operation);
    if (!core) {
        return *this;
    }
    auto element = tween.Core();
    if (!element || element->GetState() != TweenCore::State::Playing) {
        Log::Error(std::string(kRefused) + operation + " of a tween that has ended or is empty");
    } else if (element == core) {
        Log::Error(std::string(kRefused) + operation + " of the sequence into itself");
    } else if (element->IsBegun() || element->IsNested()) {
        Log::Error(std::string(kRefused) + operation +
                   " of a tween that has started or sits in another sequence");
    } else {
        core->Place(start, std::move(element));
    }
    return *this;
}

// Needs the core for its end time before Place opens it again; if this first check fails, Place is
// skipped and the error is logged once.
Sequence& Sequence::Append(const TweenRef& tween) {
    const auto core = Open("Append");
    return core ? Place("Append", core->End(), tween) : *this;
}

// After an Append at 0.5 this also places at 0.5. A callback or an interval counts as the last
// addition too.
Sequence& Sequence::Join(const TweenRef& tween) {
    const auto core = Open("Join");
    return core ? Place("Join", core->LastStart(), tween) : *this;
}

Sequence& Sequence::Insert(float atTime, const TweenRef& tween) {
    if (!ValidTime("Insert", atTime)) {
        return *this;
    }
    return Place("Insert", static_cast<double>(atTime), tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (const auto core = Open("AppendInterval"); core && ValidTime("AppendInterval", seconds)) {
        core->AddInterval(static_cast<double>(seconds));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(Action callback) {
    if (const auto core = Open("AppendCallback")) {
        core->PlaceCallback(core->End(), std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, Action callback) {
    if (const auto core = Open("InsertCallback"); core && ValidTime("InsertCallback", atTime)) {
        core->PlaceCallback(static_cast<double>(atTime), std::move(callback));
    }
    return *this;
}

}  // namespace cubefly
