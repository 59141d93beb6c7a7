// The one place that picks the coroutine header: the standard one, or the
// experimental one that Debian's Emscripten (libc++ 14) still ships.
#pragma once

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace cubefly::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace cubefly::coro
#else
#include <experimental/coroutine>
namespace cubefly::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace cubefly::coro
#endif
