// The renderer of a window (OpenGL ES 3.0, WebGL 2 in the browser). A frame:
// clear to the backdrop's colour, draw the rest of the backdrop, the block of
// cubes through the scene's camera, then the UI over it. Needs the window's
// context current from construction to destruction.
#pragma once

#include <memory>
#include <string>

#include "engine/Renderer.h"
#include "engine/render/CubeInstances.h"
#include "engine/render/UiLayers.h"
#include "engine/render/UiMesh.h"

namespace cubefly {

class CubePass;
class UiPass;

struct RenderStats {
    int cubeDrawCalls = 0;
    int uiDrawCalls = 0;
    size_t cubes = 0;
    size_t uiQuads = 0;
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

    // Waits until the GPU has finished every frame asked of it (benchmarks).
    static void Finish();
    // What the current context is, for the log: "OpenGL ES 3.2 Mesa …, llvmpipe …".
    static std::string DescribeContext();

private:
    // Fills mesh_ with both UI layers; false if the glyphs did not fit.
    bool BuildUi(Engine& engine);

    std::unique_ptr<CubePass> cubePass_;
    std::unique_ptr<UiPass> uiPass_;
    CubeInstances cubes_;
    UiLayers layers_;
    UiMesh mesh_;
    size_t overFirstCommand_ = 0;
    RenderStats stats_;
};

}  // namespace cubefly
