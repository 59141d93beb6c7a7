// The desktop's window: a GLFW window with an OpenGL ES 3.0 context (through
// the system's native context API where it can be had, else EGL), the mouse
// as the finger, and the window events the app cares about. Its listener
// hears them while the host polls.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <optional>
#include <string>

#include "platform/desktop/WindowInput.h"

struct GLFWwindow;

namespace cubefly {

class WindowListener {
public:
    virtual ~WindowListener() = default;
    // Screen pixels from the bottom left (framebuffer pixels).
    virtual void OnPointerDown(const glm::vec2& position) = 0;
    virtual void OnPointerMove(const glm::vec2& position) = 0;
    virtual void OnPointerUp(const glm::vec2& position) = 0;
    // The framebuffer's new size in pixels; never below 1 × 1.
    virtual void OnResize(int width, int height) = 0;
    // The app went to the background (iconified or unfocused) or came back.
    virtual void OnBackground(bool background) = 0;
    // The window's content must be drawn again (exposed while not stepping).
    virtual void OnRefresh() {}
};

struct WindowSettings {
    int width = 540;
    int height = 960;
    std::string title = "Cubefly";
    // Multisampling; dropped when the system has none. Off by default: on a
    // software renderer 4x costs more than the frame budget of 5 ms.
    int samples = 0;
    // Where the window's top-left corner goes on the screen; by default
    // where the system puts it.
    std::optional<glm::ivec2> position;
};

class DesktopWindow {
public:
    // Opens the window and makes its context current; on failure returns null
    // and says why in `error`.
    static std::unique_ptr<DesktopWindow> Open(const WindowSettings& settings, std::string& error);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    void SetListener(WindowListener* listener) { listener_ = listener; }

    void PollEvents();
    // Sleeps until an event arrives or the time-out passes (in the background).
    void WaitEvents(double timeoutSeconds);
    bool ShouldClose() const;
    // Shows the frame drawn. `changed` is the box of it that differs from the
    // frame shown before (x0, y0, x1, y1 in framebuffer pixels from the
    // bottom left; an empty box: all of it); once KeepBackBuffer said yes,
    // only that box may be presented.
    void SwapBuffers(const glm::ivec4& changed = glm::ivec4(0));
    // Asks that the back buffer keep its pixels across SwapBuffers; whether
    // it now does (the window system may not offer it).
    bool KeepBackBuffer();
    // Display refreshes per frame (1: every refresh; 2: battery saving;
    // 0: as fast as possible). Applied only when it changes.
    void SetSwapInterval(int interval);

    glm::ivec2 GetFramebufferSize() const;
    glm::ivec2 GetWindowSize() const;
    // The top-left corner of the window's content on the screen.
    glm::ivec2 GetPosition() const;
    bool IsBackground() const;
    // Seconds on the system's monotonic clock.
    double GetTime() const;
    // The refresh rate of the monitor the window is on (the primary one when
    // unknown), in Hz; 0 when the system does not say.
    double GetRefreshRate() const;

    GLFWwindow* Handle() const { return window_; }

private:
    DesktopWindow(GLFWwindow* window, bool nativeContext);
    static DesktopWindow& From(GLFWwindow* window);
    static void InstallCallbacks(GLFWwindow* window);
    glm::vec2 ToPixels(double x, double y) const;
    glm::vec2 CursorPixels() const;
    bool PresentByCopy();

    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);

    GLFWwindow* window_;
    bool nativeContext_;
    // Set once frames are presented by copying a box of the back buffer.
    CopySubBuffer copySubBuffer_ = nullptr;
    void* display_ = nullptr;
    unsigned long drawable_ = 0;
    WindowListener* listener_ = nullptr;
    bool pressed_ = false;
    int swapInterval_ = -1;
    ForegroundState foreground_;
};

}  // namespace cubefly
