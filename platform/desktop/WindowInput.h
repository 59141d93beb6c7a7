// The pure parts of the desktop window's event handling: window coordinates
// to the engine's screen pixels, the frame clock on real time, and the
// app's foreground state from the window's focus and iconified flags.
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
