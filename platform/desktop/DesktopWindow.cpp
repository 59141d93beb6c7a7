#include "platform/desktop/DesktopWindow.h"

#define GLFW_INCLUDE_NONE
#include <EGL/egl.h>
#include <GLFW/glfw3.h>
#define GLFW_EXPOSE_NATIVE_EGL
#include <GLFW/glfw3native.h>

#include "platform/Log.h"

namespace cubefly {

namespace {

int openWindows = 0;

void LogGlfwError(int code, const char* description) {
    Log::Error("GLFW error " + std::to_string(code) + ": " + description);
}

// Context attempts in order of preference: the native API (GLFW's own
// default; GLX on X11) before EGL, multisampled before plain. On Mesa's
// software renderer GLX presents through shared memory, EGL by sending every
// frame's pixels down the X socket: a 540 x 960 present costs about 1 ms
// instead of 3, and GLX can present a part of the window (see SwapBuffers).
struct ContextAttempt {
    int creationApi;
    bool multisample;
};
constexpr ContextAttempt kAttempts[] = {
    {GLFW_NATIVE_CONTEXT_API, true},
    {GLFW_NATIVE_CONTEXT_API, false},
    {GLFW_EGL_CONTEXT_API, true},
    {GLFW_EGL_CONTEXT_API, false},
};

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowSettings& settings,
                                                   std::string& error) {
    if (openWindows == 0) {
        glfwSetErrorCallback(LogGlfwError);
        if (glfwInit() != GLFW_TRUE) {
            error = "cannot open a window: no display could be reached (is DISPLAY set?)";
            return nullptr;
        }
    }
    GLFWwindow* window = nullptr;
    bool native = false;
    for (const ContextAttempt& attempt : kAttempts) {
        if (attempt.multisample && settings.samples <= 0) {
            continue;
        }
        glfwDefaultWindowHints();
        glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, attempt.creationApi);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
        glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
        glfwWindowHint(GLFW_SAMPLES, attempt.multisample ? settings.samples : 0);
        glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
        glfwWindowHint(GLFW_DEPTH_BITS, 24);
        // Failed attempts are expected on some systems; only the last one's
        // error is worth the log.
        glfwSetErrorCallback(nullptr);
        window = glfwCreateWindow(settings.width, settings.height, settings.title.c_str(), nullptr,
                                  nullptr);
        glfwSetErrorCallback(LogGlfwError);
        if (window != nullptr) {
            native = attempt.creationApi == GLFW_NATIVE_CONTEXT_API;
            break;
        }
    }
    if (window == nullptr) {
        const char* description = nullptr;
        glfwGetError(&description);
        error = std::string("cannot create a window with an OpenGL ES 3.0 context") +
                (description != nullptr ? std::string(": ") + description : std::string());
        if (openWindows == 0) {
            glfwTerminate();
        }
        return nullptr;
    }
    ++openWindows;
    if (settings.position) {
        glfwSetWindowPos(window, settings.position->x, settings.position->y);
    }
    glfwMakeContextCurrent(window);
    glfwSetWindowSizeLimits(window, 64, 64, GLFW_DONT_CARE, GLFW_DONT_CARE);
    auto result = std::unique_ptr<DesktopWindow>(new DesktopWindow(window, native));
    InstallCallbacks(window);
    return result;
}

DesktopWindow::DesktopWindow(GLFWwindow* window, bool nativeContext)
    // The app starts in the foreground, as on a phone; only a focus or iconify
    // event sends it to the background (a window manager may never focus a
    // new window, and a bare X server has none).
    : window_(window), nativeContext_(nativeContext), foreground_(true, false) {
    glfwSetWindowUserPointer(window, this);
}

DesktopWindow::~DesktopWindow() {
    glfwDestroyWindow(window_);
    if (--openWindows == 0) {
        glfwTerminate();
    }
}

DesktopWindow& DesktopWindow::From(GLFWwindow* window) {
    return *static_cast<DesktopWindow*>(glfwGetWindowUserPointer(window));
}

void DesktopWindow::InstallCallbacks(GLFWwindow* window) {
    glfwSetMouseButtonCallback(window, [](GLFWwindow* handle, int button, int action, int) {
        DesktopWindow& self = From(handle);
        if (button != GLFW_MOUSE_BUTTON_LEFT || self.listener_ == nullptr) {
            return;
        }
        const glm::vec2 position = self.CursorPixels();
        if (action == GLFW_PRESS && !self.pressed_) {
            self.pressed_ = true;
            self.listener_->OnPointerDown(position);
        } else if (action == GLFW_RELEASE && self.pressed_) {
            self.pressed_ = false;
            self.listener_->OnPointerUp(position);
        }
    });
    glfwSetCursorPosCallback(window, [](GLFWwindow* handle, double x, double y) {
        DesktopWindow& self = From(handle);
        if (!self.pressed_ || self.listener_ == nullptr) {
            return;
        }
        self.listener_->OnPointerMove(self.ToPixels(x, y));
    });
    glfwSetFramebufferSizeCallback(window, [](GLFWwindow* handle, int width, int height) {
        DesktopWindow& self = From(handle);
        if (width > 0 && height > 0 && self.listener_ != nullptr) {
            self.listener_->OnResize(width, height);
        }
    });
    glfwSetWindowFocusCallback(window, [](GLFWwindow* handle, int focused) {
        DesktopWindow& self = From(handle);
        if (const auto change = self.foreground_.SetFocused(focused == GLFW_TRUE)) {
            // A press whose release went to another window ends where it was.
            if (*change && self.pressed_ && self.listener_ != nullptr) {
                self.pressed_ = false;
                self.listener_->OnPointerUp(self.CursorPixels());
            }
            if (self.listener_ != nullptr) {
                self.listener_->OnBackground(*change);
            }
        }
    });
    glfwSetWindowIconifyCallback(window, [](GLFWwindow* handle, int iconified) {
        DesktopWindow& self = From(handle);
        if (const auto change = self.foreground_.SetIconified(iconified == GLFW_TRUE)) {
            if (self.listener_ != nullptr) {
                self.listener_->OnBackground(*change);
            }
        }
    });
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* handle) {
        DesktopWindow& self = From(handle);
        if (self.listener_ != nullptr) {
            self.listener_->OnRefresh();
        }
    });
}

glm::vec2 DesktopWindow::ToPixels(double x, double y) const {
    return WindowToScreenPixels({static_cast<float>(x), static_cast<float>(y)}, GetWindowSize(),
                                GetFramebufferSize());
}

glm::vec2 DesktopWindow::CursorPixels() const {
    double x = 0.0;
    double y = 0.0;
    glfwGetCursorPos(window_, &x, &y);
    return ToPixels(x, y);
}

void DesktopWindow::PollEvents() {
    glfwPollEvents();
}

void DesktopWindow::WaitEvents(double timeoutSeconds) {
    glfwWaitEventsTimeout(timeoutSeconds);
}

bool DesktopWindow::ShouldClose() const {
    return glfwWindowShouldClose(window_) == GLFW_TRUE;
}

bool DesktopWindow::KeepBackBuffer() {
    if (nativeContext_) {
        return PresentByCopy();
    }
    const EGLDisplay display = glfwGetEGLDisplay();
    const EGLSurface surface = glfwGetEGLSurface(window_);
    if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE ||
        eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) != EGL_TRUE) {
        return false;
    }
    EGLint behavior = 0;
    return eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behavior) == EGL_TRUE &&
           behavior == EGL_BUFFER_PRESERVED;
}

// GLX_MESA_copy_sub_buffer copies a box of the back buffer to the window and
// leaves the back buffer as it was: presenting that way, and never swapping,
// keeps every pixel drawn, and a frame that changed a box presents only it.
// The X types stay opaque here (a Display pointer and an XID), so that no X
// header is needed; the functions are the context's own, found through GLFW.
bool DesktopWindow::PresentByCopy() {
    if (copySubBuffer_ != nullptr) {
        return true;
    }
    if (glfwExtensionSupported("GLX_MESA_copy_sub_buffer") != GLFW_TRUE) {
        return false;
    }
    using CurrentDisplay = void* (*)();
    using CurrentDrawable = unsigned long (*)();
    const auto currentDisplay =
        reinterpret_cast<CurrentDisplay>(glfwGetProcAddress("glXGetCurrentDisplay"));
    const auto currentDrawable =
        reinterpret_cast<CurrentDrawable>(glfwGetProcAddress("glXGetCurrentDrawable"));
    const auto copy = reinterpret_cast<CopySubBuffer>(glfwGetProcAddress("glXCopySubBufferMESA"));
    if (currentDisplay == nullptr || currentDrawable == nullptr || copy == nullptr ||
        glfwGetCurrentContext() != window_) {
        return false;
    }
    display_ = currentDisplay();
    drawable_ = currentDrawable();
    if (display_ == nullptr || drawable_ == 0) {
        return false;
    }
    copySubBuffer_ = copy;
    return true;
}

void DesktopWindow::SwapBuffers(const glm::ivec4& changed) {
    if (copySubBuffer_ == nullptr) {
        glfwSwapBuffers(window_);
        return;
    }
    const glm::ivec2 size = GetFramebufferSize();
    const bool part = changed.z > changed.x && changed.w > changed.y;
    const glm::ivec4 box = part ? changed : glm::ivec4(0, 0, size.x, size.y);
    copySubBuffer_(display_, drawable_, box.x, box.y, box.z - box.x, box.w - box.y);
}

void DesktopWindow::SetSwapInterval(int interval) {
    if (interval != swapInterval_) {
        swapInterval_ = interval;
        glfwSwapInterval(interval);
    }
}

glm::ivec2 DesktopWindow::GetFramebufferSize() const {
    glm::ivec2 size(0);
    glfwGetFramebufferSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 DesktopWindow::GetWindowSize() const {
    glm::ivec2 size(0);
    glfwGetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 DesktopWindow::GetPosition() const {
    glm::ivec2 position(0);
    glfwGetWindowPos(window_, &position.x, &position.y);
    return position;
}

bool DesktopWindow::IsBackground() const {
    return foreground_.IsBackground();
}

double DesktopWindow::GetTime() const {
    return glfwGetTime();
}

double DesktopWindow::GetRefreshRate() const {
    GLFWmonitor* monitor = glfwGetWindowMonitor(window_);
    if (monitor == nullptr) {
        monitor = glfwGetPrimaryMonitor();
    }
    const GLFWvidmode* mode = monitor != nullptr ? glfwGetVideoMode(monitor) : nullptr;
    return mode != nullptr && mode->refreshRate > 0 ? mode->refreshRate : 0.0;
}

}  // namespace cubefly
