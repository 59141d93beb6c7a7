// An OpenGL ES 3.0 context with no window and no display, drawing into a
// framebuffer of its own of a given size: the headless host's pictures are
// drawn by the window's renderer on it. It asks EGL for Mesa's surfaceless
// platform first (nothing but the GPU driver or the software rasteriser is
// needed), then for the default display with a small pixel buffer. The
// context is current from Open to destruction.
#pragma once

#include <memory>
#include <string>

namespace cubefly {

class OffscreenSurface {
public:
    // Null, and what went wrong in `error`, when no context can be had.
    static std::unique_ptr<OffscreenSurface> Open(int width, int height, std::string& error);
    ~OffscreenSurface();
    OffscreenSurface(const OffscreenSurface&) = delete;
    OffscreenSurface& operator=(const OffscreenSurface&) = delete;

    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

    // Makes the context current and its framebuffer the one drawn to.
    void Bind();

private:
    struct Impl;
    OffscreenSurface(std::unique_ptr<Impl> impl, int width, int height);

    std::unique_ptr<Impl> impl_;
    int width_;
    int height_;
};

}  // namespace cubefly
