// The browser page as the game's window: the canvas with its WebGL 2 context,
// sized to the window at the device's pixel ratio up to a budget of pixels (a
// window wider than the portrait layout's 3:4 gets bars at the sides), the
// first finger or the mouse as the pointer, the page's trips to the
// background, and the context lost and restored by the browser. Its listener
// hears the events as they come, between frames.
#pragma once

#include <glm/vec2.hpp>
#include <memory>
#include <string>

namespace cubefly {

class WebPageListener {
public:
    virtual ~WebPageListener() = default;
    // Canvas pixels from the bottom left.
    virtual void OnPointerDown(const glm::vec2& position) = 0;
    virtual void OnPointerMove(const glm::vec2& position) = 0;
    virtual void OnPointerUp(const glm::vec2& position) = 0;
    // The browser took the touch away (a system gesture): the press ends
    // without a tap.
    virtual void OnPointerCancel() = 0;
    // The page was hidden (another tab, the phone's home screen, closed) or shown.
    virtual void OnBackground(bool background) = 0;
    // The WebGL context is gone, with everything made on it; and back, empty.
    virtual void OnContextLost() = 0;
    virtual void OnContextRestored() = 0;
};

class WebPage {
public:
    // Takes the page's canvas (a CSS selector) and makes a WebGL 2 context on it
    // current; null, with the reason in `error`, when the browser has none.
    static std::unique_ptr<WebPage> Open(const std::string& canvasSelector, std::string& error);
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    void SetListener(WebPageListener* listener) { listener_ = listener; }

    // Fits the canvas to the window; true when its size in pixels changed.
    bool Fit();
    glm::ivec2 GetFramebufferSize() const;
    bool IsHidden() const;
    bool IsContextLost() const { return contextLost_; }
    // Asks the browser to keep the screen on while the page is shown.
    void SetKeepAwake(bool keepAwake);

    // Milliseconds on the page's monotonic clock, in seconds.
    static double Now();

private:
    WebPage(int context, std::string selector);
    static void OnEvent(int kind, double x, double y);

    int context_;
    std::string selector_;
    WebPageListener* listener_ = nullptr;
    bool contextLost_ = false;
    bool keepAwake_ = false;
};

}  // namespace cubefly
