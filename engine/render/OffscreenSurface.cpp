/*
 * Opens an EGL context that needs no window and gives it a framebuffer of two renderbuffers, one
 * for colour and one for depth and stencil. Open builds everything step by step inside an Impl,
 * which owns the handles, so a failure at any step hands what exists so far to Impl's destructor.
 * Bind must be called before drawing when another context or framebuffer may have been bound
 * since.
 */
#include "engine/render/OffscreenSurface.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <fmt/format.h>

#include "engine/render/Gl.h"

namespace cubefly {

struct OffscreenSurface::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;  // a small pixel buffer where surfaceless is missing
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;

    // Also runs on a half-built Impl. GL names can be deleted only while their context is current,
    // so it is made current first, then released, since EGL puts off destroying a context that is
    // still current. Names still 0 are ignored by the delete calls.
    ~Impl() {
        if (display == EGL_NO_DISPLAY) {
            return;
        }
        if (context != EGL_NO_CONTEXT) {
            eglMakeCurrent(display, surface, surface, context);
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteRenderbuffers(1, &colour);
            glDeleteRenderbuffers(1, &depth);
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
        if (surface != EGL_NO_SURFACE) {
            eglDestroySurface(display, surface);
        }
        eglTerminate(display);
    }
};

namespace {

// eglGetError reports on the thread's latest EGL call and resets the code, so this must run before
// any other EGL call follows the failed one.
std::string EglError(const char* what) {
    return fmt::format("{} failed (EGL error 0x{:04X})", what, eglGetError());
}

// Asks for the client extensions, which need no display; the query yields null where EGL cannot
// answer it. The entry point belongs to an extension, so it is fetched at run time.
EGLDisplay SurfacelessDisplay() {
    const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (extensions == nullptr ||
        std::string(extensions).find("EGL_MESA_platform_surfaceless") == std::string::npos) {
        return EGL_NO_DISPLAY;
    }
    auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
        eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return EGL_NO_DISPLAY;
    }
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

OffscreenSurface::OffscreenSurface(std::unique_ptr<Impl> impl, int width, int height)
    : impl_(std::move(impl)), width_(width), height_(height) {}

// Defined here, where Impl is complete, as unique_ptr needs to delete it.
OffscreenSurface::~OffscreenSurface() = default;

std::unique_ptr<OffscreenSurface> OffscreenSurface::Open(int width, int height,
                                                         std::string& error) {
    if (width <= 0 || height <= 0) {
        error = fmt::format("an off-screen surface of {} x {} pixels", width, height);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    bool surfaceless = true;
    impl->display = SurfacelessDisplay();
    EGLint major = 0;
    EGLint minor = 0;
    if (impl->display == EGL_NO_DISPLAY ||
        eglInitialize(impl->display, &major, &minor) != EGL_TRUE) {
        surfaceless = false;
        impl->display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (impl->display == EGL_NO_DISPLAY ||
            eglInitialize(impl->display, &major, &minor) != EGL_TRUE) {
            // Without an initialised display the destructor has nothing to release, and this makes
            // it return at once.
            impl->display = EGL_NO_DISPLAY;
            error = EglError("opening an EGL display");
            return nullptr;
        }
    }
    if (eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        error = EglError("choosing OpenGL ES");
        return nullptr;
    }
    // The surface type is given even when surfaceless: left out, EGL would ask for window support,
    // while a mask of 0 accepts any configuration.
    const EGLint configWanted[] = {EGL_RENDERABLE_TYPE,
                                   EGL_OPENGL_ES3_BIT,
                                   EGL_SURFACE_TYPE,
                                   surfaceless ? 0 : EGL_PBUFFER_BIT,
                                   EGL_RED_SIZE,
                                   8,
                                   EGL_GREEN_SIZE,
                                   8,
                                   EGL_BLUE_SIZE,
                                   8,
                                   EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // A search that matches nothing still succeeds, so the count is checked too.
    if (eglChooseConfig(impl->display, configWanted, &config, 1, &found) != EGL_TRUE || found < 1) {
        error = EglError("finding an OpenGL ES 3.0 configuration");
        return nullptr;
    }
    const EGLint contextWanted[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                    EGL_NONE};
    impl->context = eglCreateContext(impl->display, config, EGL_NO_CONTEXT, contextWanted);
    if (impl->context == EGL_NO_CONTEXT) {
        error = EglError("creating an OpenGL ES 3.0 context");
        return nullptr;
    }
    if (!surfaceless) {
        // The size is independent of the picture's: this buffer only lets the context be current,
        // and drawing goes to the framebuffer below.
        const EGLint pixels[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
        impl->surface = eglCreatePbufferSurface(impl->display, config, pixels);
        if (impl->surface == EGL_NO_SURFACE) {
            error = EglError("creating a pixel buffer");
            return nullptr;
        }
    }
    if (eglMakeCurrent(impl->display, impl->surface, impl->surface, impl->context) != EGL_TRUE) {
        error = EglError("making the context current");
        return nullptr;
    }
    // What the renderer draws to: colour and depth at the asked size.
    glGenFramebuffers(1, &impl->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, impl->framebuffer);
    glGenRenderbuffers(1, &impl->colour);
    glBindRenderbuffer(GL_RENDERBUFFER, impl->colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, impl->colour);
    glGenRenderbuffers(1, &impl->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, impl->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              impl->depth);
    // Also catches storage that could not be made, for instance at a size above the driver's
    // limit, as the calls above return no result.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error =
            fmt::format("an off-screen framebuffer of {} x {} pixels is incomplete", width, height);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<OffscreenSurface>(new OffscreenSurface(std::move(impl), width, height));
}

void OffscreenSurface::Bind() {
    eglMakeCurrent(impl_->display, impl_->surface, impl_->surface, impl_->context);
    glBindFramebuffer(GL_FRAMEBUFFER, impl_->framebuffer);
    // The viewport is context state that a renderer may have changed, so it is set to the full
    // size each time.
    glViewport(0, 0, width_, height_);
}

}  // namespace cubefly
