// Frame-driven routines: resumable procedures written as C++ coroutines.
//
//     Routine Blink(Label* label) {
//         for (;;) {
//             label->Toggle();
//             co_await WaitSeconds{0.15f};
//         }
//     }
//     component->StartRoutine(Blink(label));
//
// A routine is started on an owner component. Its first step runs inside the
// start call; `co_await WaitSeconds{s}` resumes it at the first frame at which
// at least s seconds of game time have passed (never in the same frame), and
// `co_await NextFrame{}` at the next frame. Parameters are taken by value:
// a routine outlives the call that made it, so it must not refer to the
// caller's locals (and a capturing lambda must not be a routine).
#pragma once

#include <cstdint>
#include <exception>
#include <utility>

#include "engine/Coroutine.h"

namespace cubefly {

enum class RoutineWait { None, Seconds, NextFrame };

class Routine {
public:
    struct promise_type {
        RoutineWait wait = RoutineWait::None;
        float waitSeconds = 0.0f;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Suspended at creation; the scheduler runs the first step when it starts it.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Kept after the end so that the scheduler, which owns it, destroys it.
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool IsValid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine over to its new owner (the scheduler).
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Destroy() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

// Waits at least this much game time; 0, negative or NaN waits one frame.
struct WaitSeconds {
    float seconds = 0.0f;

    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = RoutineWait::Seconds;
        handle.promise().waitSeconds = seconds;
    }
    void await_resume() const noexcept {}
};

// Waits until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept {
        handle.promise().wait = RoutineWait::NextFrame;
    }
    void await_resume() const noexcept {}
};

// Names one started routine; empty when nothing was started.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}

    bool IsEmpty() const { return id_ == 0; }
    explicit operator bool() const { return id_ != 0; }
    uint64_t Id() const { return id_; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;

private:
    uint64_t id_ = 0;
};

}  // namespace cubefly
