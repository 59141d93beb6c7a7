// Callback types of the game: an action without arguments, an action taking
// one value, and a condition. Any of them may be empty.
#pragma once

#include <functional>

namespace cubefly {

using Action = std::function<void()>;
template <class T>
using ActionT = std::function<void(T)>;
using Condition = std::function<bool()>;

}  // namespace cubefly
