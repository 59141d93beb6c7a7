// Invocation of optional callbacks: Execute runs a callback if there is one;
// ExecuteOnce also empties the caller's variable first, so that a callback
// fires at most once however often it is asked to.
#pragma once

#include <utility>

#include "engine/Action.h"

namespace cubefly {

class ActionUtils {
public:
    ActionUtils() = delete;

    static void Execute(const Action& action) {
        if (action) {
            action();
        }
    }

    template <class T, class U>
    static void Execute(const ActionT<T>& action, U&& data) {
        if (action) {
            action(std::forward<U>(data));
        }
    }

    // Read, empty, then invoke: a callback that stores a new callback into the
    // same variable keeps it, and a nested ExecuteOnce on it does nothing.
    static void ExecuteOnce(Action& action) {
        Action taken = std::move(action);
        action = nullptr;
        if (taken) {
            taken();
        }
    }

    template <class T, class U>
    static void ExecuteOnce(ActionT<T>& action, U&& data) {
        ActionT<T> taken = std::move(action);
        action = nullptr;
        if (taken) {
            taken(std::forward<U>(data));
        }
    }
};

}  // namespace cubefly
