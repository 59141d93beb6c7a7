/*
 * Wraps each kind of timed action in a handle of its own, so stopping one does not touch another.
 */
#include "app/CoroutineUtils.h"

#include <utility>

namespace cubefly {

CoroutineAction CoroutineUtils::Delay(Component* owner, float seconds, Action action) {
    CoroutineAction handle(owner);
    handle.Delay(seconds, std::move(action));
    // The returned handle shares its state with the running routine, so dropping it stops nothing
    // and calling Stop on it still reaches the routine.
    return handle;
}

CoroutineAction CoroutineUtils::Lerp(Component* owner, float seconds, ActionT<float> func) {
    CoroutineAction handle(owner);
    handle.Lerp(seconds, std::move(func));
    return handle;
}

CoroutineAction CoroutineUtils::Repeat(Component* owner, float seconds, Action action) {
    CoroutineAction handle(owner);
    handle.Repeat(seconds, std::move(action));
    return handle;
}

CoroutineAction CoroutineUtils::WaitUntil(Component* owner, Condition condition, Action action) {
    CoroutineAction handle(owner);
    handle.WaitUntil(std::move(condition), std::move(action));
    return handle;
}

}  // namespace cubefly
