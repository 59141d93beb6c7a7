// Static creators of timed actions: each makes a fresh CoroutineAction for the
// owner, starts it and returns it (also when the owner was gone and nothing
// started). Keep the handle only to stop the action later.
//
// On a fresh handle, the routine's invocations in its first step are skipped
// (the handle records the routine only once that step has run), so:
//   Delay      runs the action once, `seconds` after the start;
//   Lerp       calls func once per frame from the next frame on, with values in
//              (0, 1) and a last call with exactly 1; never for seconds <= 0;
//   Repeat     runs the action `seconds` after the start, then every `seconds`;
//   WaitUntil  runs the action in the first later frame where the condition
//              holds; never when it already holds at the start.
#pragma once

#include "app/CoroutineAction.h"

namespace cubefly {

class CoroutineUtils {
public:
    CoroutineUtils() = delete;

    static CoroutineAction Delay(Component* owner, float seconds, Action action);
    static CoroutineAction Lerp(Component* owner, float seconds, ActionT<float> func);
    static CoroutineAction Repeat(Component* owner, float seconds, Action action);
    static CoroutineAction WaitUntil(Component* owner, Condition condition, Action action);
};

}  // namespace cubefly
