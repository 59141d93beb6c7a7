/*
 * Runs each timed action as a coroutine on the owner and reaches the caller's function through
 * DoAction, which checks the owner, the function and the record at every call. Starting a routine
 * runs its first step before the handle comes back to be recorded. The owner is held weakly and
 * may vanish during any callback, so it is looked up anew where it is needed.
 */
#include "app/CoroutineAction.h"

#include <cassert>

namespace cubefly {

CoroutineAction::CoroutineAction(Component* owner) : state_(std::make_shared<State>()) {
    state_->owner = owner;
}

void CoroutineAction::DoAction(const State& state, const Action& action) {
    // Any recorded routine will do: the one asking need not be the newest.
    if (state.owner.Get() != nullptr && action && !state.routine.IsEmpty()) {
        action();
    }
}

void CoroutineAction::DoAction(const State& state, const ActionT<float>& func, float value) {
    if (state.owner.Get() != nullptr && func && !state.routine.IsEmpty()) {
        func(value);
    }
}

void CoroutineAction::Delay(float seconds, Action action) {
    if (Component* owner = state_->owner.Get()) {
        Record(owner->StartRoutine(DelayRoutine(state_, seconds, std::move(action))));
    }
}

void CoroutineAction::Lerp(float seconds, ActionT<float> func) {
    if (Component* owner = state_->owner.Get()) {
        Record(owner->StartRoutine(LerpRoutine(state_, seconds, std::move(func))));
    }
}

void CoroutineAction::Repeat(float seconds, Action action) {
    if (Component* owner = state_->owner.Get()) {
        Record(owner->StartRoutine(RepeatRoutine(state_, seconds, std::move(action))));
    }
}

void CoroutineAction::WaitUntil(Condition condition, Action action) {
    // An empty action is simply skipped by DoAction, but the condition is called without such a
    // check.
    assert(condition && "WaitUntil needs a condition");
    if (Component* owner = state_->owner.Get()) {
        Record(
            owner->StartRoutine(WaitUntilRoutine(state_, std::move(condition), std::move(action))));
    }
}

void CoroutineAction::Stop() {
    Component* owner = state_->owner.Get();
    if (owner == nullptr || state_->routine.IsEmpty()) {
        return;
    }
    // The record must still hold the routine here, so it is emptied afterwards.
    owner->StopRoutine(state_->routine);
    state_->routine = {};
}

// The state is taken by value, so the coroutine's frame owns a share of it; a reference could
// dangle once the handle is gone.
Routine CoroutineAction::DelayRoutine(std::shared_ptr<State> state, float seconds, Action action) {
    co_await WaitSeconds{seconds};
    DoAction(*state, action);
}

Routine CoroutineAction::LerpRoutine(std::shared_ptr<State> state, float seconds,
                                     ActionT<float> func) {
    float t = 0.0f;
    // Reaches func with 0 when the handle already has a routine on record; on a fresh handle it is
    // skipped.
    DoAction(*state, func, t);
    if (!(seconds > 0.0f)) {  // NaN counts as not greater
        co_return;
    }
    const float speed = 1.0f / seconds;
    // The call above may have destroyed the owner, whose frame time the loop reads.
    if (state->owner.Get() == nullptr) {
        co_return;
    }
    co_await NextFrame{};
    for (;;) {
        // A resumed routine's owner is alive: its death ends the routine.
        t += speed * state->owner.Get()->DeltaTime();
        // Clamped so that the last value is exactly 1. For 0.5 seconds and frames of 0.2, speed is
        // 2 and func gets 0.4, 0.8 and then 1 instead of 1.2.
        if (t >= 1.0f) {
            t = 1.0f;
            DoAction(*state, func, t);
            co_return;
        }
        DoAction(*state, func, t);
        if (state->owner.Get() == nullptr) {
            co_return;
        }
        co_await NextFrame{};
    }
}

Routine CoroutineAction::RepeatRoutine(std::shared_ptr<State> state, float seconds, Action action) {
    for (;;) {
        if (state->owner.Get() == nullptr) {
            co_return;
        }
        DoAction(*state, action);
        co_await WaitSeconds{seconds};
    }
}

Routine CoroutineAction::WaitUntilRoutine(std::shared_ptr<State> state, Condition condition,
                                          Action action) {
    for (;;) {
        // The owner is tested first, so the condition, which may refer to it, is not evaluated
        // once it is gone.
        if (state->owner.Get() == nullptr || condition()) {
            DoAction(*state, action);
            co_return;
        }
        co_await NextFrame{};
    }
}

}  // namespace cubefly
