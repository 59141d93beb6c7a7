/*
 * Draws the engine's current screen into an offscreen surface, reads the pixels back and writes
 * them as a PNG. Surface and renderer are kept between calls and replaced together when the screen
 * size changes. The renderer's GL objects live in the surface's context, so the renderer is
 * destroyed first, with that surface bound.
 */
#include "engine/render/OffscreenPicture.h"

#include "engine/Engine.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Screenshot.h"

namespace cubefly {

OffscreenPicture::OffscreenPicture() = default;

OffscreenPicture::~OffscreenPicture() {
    if (surface_ != nullptr) {
        surface_->Bind();  // the renderer frees its GL objects in its context
    }
    renderer_.reset();
}

std::string OffscreenPicture::Write(Engine& engine, const std::filesystem::path& file) {
    const glm::ivec2 size = engine.GetScreenSize();
    if (surface_ == nullptr || size != size_) {
        if (surface_ != nullptr) {
            surface_->Bind();
        }
        renderer_.reset();
        surface_.reset();
        std::string error;
        surface_ = OffscreenSurface::Open(size.x, size.y, error);
        // After a failure surface_ stays null, so the next call tries to open one again.
        if (surface_ == nullptr) {
            return "no picture can be drawn here: " + error;
        }
        size_ = size;
        renderer_ = std::make_unique<GlesRenderer>();
    }
    if (!renderer_->IsReady()) {
        return "no picture can be drawn here: the renderer's shaders did not build";
    }
    // Other code may have made its own context current since the last call.
    surface_->Bind();
    renderer_->Render(engine);
    const std::string error =
        ImageCodec::WritePng(file, Screenshot::ReadFramebuffer(size.x, size.y));
    return error.empty() ? std::string()
                         : "cannot write the screenshot " + file.string() + ": " + error;
}

}  // namespace cubefly
