// The renderer of a window (OpenGL ES 3.0, WebGL 2 in the browser). A frame:
// clear to the backdrop's colour, draw the rest of the backdrop, the block of
// cubes through the scene's camera, then the UI over it. Needs the window's
// context current from construction to destruction.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/render/CubeInstances.h"
#include "engine/render/UiLayers.h"
#include "engine/render/UiMesh.h"

namespace cubefly {

class Camera;
class CubePass;
class UiPass;

struct RenderStats {
    // False when the frame showed what the screen shows already and was not
    // drawn (with SetSkipUnchanged): there is nothing new to present.
    bool drawn = false;
    int cubeDrawCalls = 0;
    int uiDrawCalls = 0;
    size_t cubes = 0;  // drawn (none when the UI covers the block)
    size_t uiQuads = 0;
    double uiPixels = 0.0;  // covered by the UI's quads, overdraw included
    // Of the screen drawn again: all of it, or with SetPartialRedraw the box
    // the block covers now or covered in the last frame drawn.
    double drawnPixels = 0.0;
    // That box (x0, y0, x1, y1, pixels from the bottom left).
    glm::ivec4 drawnBox{0};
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

    // When on, a frame that would show exactly what the last frame drawn
    // showed (the same quads, glyphs, sprites, cubes, camera, clear colour
    // and screen size) issues no GL work and reports itself not drawn, so
    // that the host need not present it: an idle screen costs next to
    // nothing. Off by default: the back buffer then always holds the frame.
    void SetSkipUnchanged(bool skip) { skipUnchanged_ = skip; }
    // The next frame is drawn whatever it shows (the window lost its content).
    void Invalidate() { shownValid_ = false; }
    // For a back buffer that keeps its pixels from one frame to the next (a
    // host asks its window system for one): when only the block moved (the
    // UI, the clear colour and the screen are those of the last frame drawn),
    // only the screen box that the block covers now or covered then is
    // cleared and drawn again; the rest of the buffer already shows it. Off
    // by default, and anything drawn into the buffer meanwhile (a benchmark's
    // yardstick) must be followed by Invalidate.
    void SetPartialRedraw(bool partial) {
        if (partial && !partialRedraw_) {
            shownValid_ = false;  // the last frame's box was not kept
        }
        partialRedraw_ = partial;
    }

    // The driver makes a program's code at its first draw (a software
    // rasteriser compiles it then, several milliseconds): this makes it for
    // the next program no frame has drawn yet, with a draw that changes no
    // pixel, so that a host can do it where a frame has time to spare rather
    // than in the first frame that needs it (the first end panel, the first
    // icon). False when every program has drawn.
    bool WarmNext();

    // Waits until the GPU has finished every frame asked of it (benchmarks).
    static void Finish();
    // What the current context is, for the log: "OpenGL ES 3.2 Mesa …, llvmpipe …".
    static std::string DescribeContext();

private:
    // Fills mesh_ with both UI layers; false if the glyphs did not fit.
    bool BuildUi(Engine& engine);
    // What differs from the last frame drawn: nothing, only the block (its
    // cubes or the camera's view), or more.
    enum class Change { Nothing, Block, Everything };
    Change CompareWithShown(const Camera* camera, const glm::ivec2& size) const;
    // Remembers this frame as the one drawn, with the screen box of its block.
    void RememberShown(const Camera* camera, const glm::ivec2& size, const glm::ivec4& box);
    // The screen pixels (x0, y0, x1, y1: bottom left inclusive, top right
    // exclusive) the cubes may cover, seen through the camera; empty (x1 <=
    // x0) when there are none on screen, the whole screen when one reaches
    // behind the camera.
    glm::ivec4 BlockBox(const Camera& camera, const glm::ivec2& size) const;
    // The smallest box holding both (either may be empty).
    static glm::ivec4 UnionBox(const glm::ivec4& a, const glm::ivec4& b);

    std::unique_ptr<CubePass> cubePass_;
    std::unique_ptr<UiPass> uiPass_;
    CubeInstances cubes_;
    UiLayers layers_;
    UiMesh mesh_;
    size_t overFirstCommand_ = 0;
    RenderStats stats_;

    // What the last frame drawn showed.
    struct Shown {
        std::vector<UiVertex> vertices;
        std::vector<UiCommand> commands;
        size_t overFirstCommand = 0;
        std::vector<Color> cubeColors;
        std::vector<size_t> cubeCounts;
        std::vector<glm::mat4> cubeModels;
        glm::mat4 view{1.0f};
        glm::mat4 projection{1.0f};
        bool hasCamera = false;
        Color clear{0.0f};
        glm::ivec2 size{0};
        glm::ivec4 blockBox{0};  // see BlockBox
    };
    Shown shown_;
    bool shownValid_ = false;
    bool skipUnchanged_ = false;
    bool partialRedraw_ = false;
};

}  // namespace cubefly
