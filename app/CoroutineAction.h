// The handle of a timed action (Delay, Lerp, Repeat, WaitUntil) run as a
// routine on an owner component. Copies of a handle share one record, the
// routine it started last; the routines keep the record alive, so a caller may
// drop the handle and the action still runs.
#pragma once

#include <memory>

#include "engine/Action.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

namespace cubefly {

class CoroutineAction {
public:
    explicit CoroutineAction(Component* owner);

    // Each starts a routine on the owner if it still exists (otherwise nothing
    // happens and the record keeps its value). A routine started earlier by the
    // same handle keeps running; the record names only the newest.
    void Delay(float seconds, Action action);
    void Lerp(float seconds, ActionT<float> func);
    void Repeat(float seconds, Action action);
    void WaitUntil(Condition condition, Action action);  // condition must not be empty

    // Stops the recorded routine through the owner and empties the record.
    void Stop();

    // Some routine is recorded (it may have finished by itself since).
    bool HasRoutine() const { return !state_->routine.IsEmpty(); }
    Component* GetOwner() const { return state_->owner.Get(); }

private:
    struct State {
        Weak<Component> owner;
        RoutineHandle routine;
    };

    void Record(RoutineHandle handle) { state_->routine = handle; }

    static void DoAction(const State& state, const Action& action);
    static void DoAction(const State& state, const ActionT<float>& func, float value);

    static Routine DelayRoutine(std::shared_ptr<State> state, float seconds, Action action);
    static Routine LerpRoutine(std::shared_ptr<State> state, float seconds, ActionT<float> func);
    static Routine RepeatRoutine(std::shared_ptr<State> state, float seconds, Action action);
    static Routine WaitUntilRoutine(std::shared_ptr<State> state, Condition condition,
                                    Action action);

    std::shared_ptr<State> state_;
};

}  // namespace cubefly
