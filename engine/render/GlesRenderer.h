// The renderer of a window (OpenGL ES 3.0, WebGL 2 in the browser): clears to
// the backdrop's colour, draws the rest of the backdrop, the block of cubes
// through the scene's camera, then the UI over it. Needs the window's context
// current from construction to destruction.
#pragma once

#include <memory>

#include "engine/Renderer.h"
#include "engine/render/CubeInstances.h"

namespace cubefly {

class CubePass;

struct RenderStats {
    int cubeDrawCalls = 0;
    int uiDrawCalls = 0;
    size_t cubes = 0;
    int DrawCalls() const { return cubeDrawCalls + uiDrawCalls; }
};

class GlesRenderer final : public Renderer {
public:
    GlesRenderer();
    ~GlesRenderer() override;

    // False when a shader did not build (the log says why).
    bool IsReady() const;
    void Render(Engine& engine) override;

    const RenderStats& LastFrame() const { return stats_; }

private:
    std::unique_ptr<CubePass> cubePass_;
    CubeInstances cubes_;
    RenderStats stats_;
};

}  // namespace cubefly
