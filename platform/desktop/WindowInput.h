// The pure parts of the desktop window's event handling: window coordinates
// to the engine's screen pixels, the frame clock on real time, the frame cap
// where swapping does not wait for the display, and the app's foreground
// state from the window's focus and iconified flags.
#pragma once

#include <algorithm>
#include <glm/vec2.hpp>
#include <optional>

namespace cubefly {

// GLFW reports the cursor in window coordinates from the top left; the engine
// wants framebuffer pixels from the bottom left. The two sizes differ on a
// high-density screen.
inline glm::vec2 WindowToScreenPixels(const glm::vec2& cursor, const glm::ivec2& windowSize,
                                      const glm::ivec2& framebufferSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) {
        return {0.0f, 0.0f};
    }
    const glm::vec2 scale = glm::vec2(framebufferSize) / glm::vec2(windowSize);
    return {cursor.x * scale.x, (static_cast<float>(windowSize.y) - cursor.y) * scale.y};
}

// Frame times on real time, clamped so that a stall (a debugger, a dragged
// window, a slow disk) never turns into one giant step of the game.
class FrameClock {
public:
    static constexpr double kMaxFrameSeconds = 0.1;

    // The time since the previous tick; 0 at the first tick and after Reset.
    float Tick(double nowSeconds) {
        const double delta = started_ ? nowSeconds - last_ : 0.0;
        started_ = true;
        last_ = nowSeconds;
        return static_cast<float>(std::clamp(delta, 0.0, kMaxFrameSeconds));
    }
    // The next tick starts afresh (after the app was in the background).
    void Reset() { started_ = false; }

private:
    bool started_ = false;
    double last_ = 0.0;
};

// Frames at the display's rate where the swap does not wait for the display
// (a virtual display, some drivers): after each frame, how long to sleep so
// that frames start one period apart (refreshes per frame over the display's
// rate). Where the swap itself waited for the display, it asks for no sleep:
// the display paces the loop. A frame that ran late starts the next at once,
// keeping the cadence when it was late by less than a period.
class FramePacer {
public:
    static constexpr double kDefaultRefreshHz = 60.0;

    // refreshHz <= 0: the display's rate is unknown (60 Hz is assumed);
    // interval: display refreshes per frame, at least 1.
    void SetRate(double refreshHz, int interval) {
        const double hz = refreshHz > 0.0 ? refreshHz : kDefaultRefreshHz;
        period_ = static_cast<double>(std::max(interval, 1)) / hz;
    }
    double Period() const { return period_; }

    // The frame's swap ran from swapStart to swapEnd (seconds, monotonic);
    // returns the seconds to sleep before the next frame.
    double SleepAfter(double swapStart, double swapEnd) {
        const bool blocked = swapEnd - swapStart > period_ * kBlockedShare;
        double sleep = 0.0;
        if (started_ && !blocked && swapEnd < next_) {
            sleep = next_ - swapEnd;
        }
        const double begin = swapEnd + sleep;
        next_ = started_ && !blocked && begin - next_ < period_ ? next_ + period_ : begin + period_;
        started_ = true;
        return sleep;
    }
    // The next frame starts afresh (after the app was in the background).
    void Reset() { started_ = false; }

private:
    // A swap that took this share of a period waited for the display.
    static constexpr double kBlockedShare = 0.25;

    double period_ = 1.0 / kDefaultRefreshHz;
    double next_ = 0.0;  // when the next frame is due to begin
    bool started_ = false;
};

// The app is in the background while its window is iconified or unfocused.
class ForegroundState {
public:
    ForegroundState(bool focused, bool iconified) : focused_(focused), iconified_(iconified) {}

    bool IsBackground() const { return !focused_ || iconified_; }

    // Each returns the new background state when it changed, else nothing.
    std::optional<bool> SetFocused(bool focused) { return Change(focused_, focused); }
    std::optional<bool> SetIconified(bool iconified) { return Change(iconified_, iconified); }

private:
    std::optional<bool> Change(bool& flag, bool value) {
        const bool before = IsBackground();
        flag = value;
        if (IsBackground() == before) {
            return std::nullopt;
        }
        return IsBackground();
    }

    bool focused_;
    bool iconified_;
};

}  // namespace cubefly
