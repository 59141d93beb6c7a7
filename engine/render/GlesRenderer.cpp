/*
 * Draws a frame back to front: the UI behind the block, the cubes, then the UI over it. Render
 * gathers layers and cubes, builds one UI mesh for both layers and compares the result with
 * shown_, a copy of what was drawn last. The outcome decides whether the frame is skipped, redrawn
 * inside the block's box or redrawn whole. Skipping and partial redraws rely on the framebuffer
 * keeping its pixels between frames, and on shown_ describing them.
 */
#include "engine/render/GlesRenderer.h"

#include <cstring>
#include <glm/common.hpp>
#include <limits>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "engine/render/CubePass.h"
#include "engine/render/Gl.h"
#include "engine/render/UiPass.h"
#include "platform/Log.h"

namespace cubefly {

namespace {
constexpr const char* kAtlasFullLog = "Glyph atlas full: some text of this frame is not drawn";
}  // namespace

GlesRenderer::GlesRenderer()
    : cubePass_(std::make_unique<CubePass>()), uiPass_(std::make_unique<UiPass>()) {}

bool GlesRenderer::WarmNext() {
    // Inside one pixel's scissor, and with nothing rasterised anyway.
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    // The || stops at the first pass that had something to warm, so the UI pass gets its turn only
    // once the cube pass returns false. Repeated calls work through the rest until the result is
    // false.
    const bool warmed = cubePass_->Warm() || uiPass_->WarmNext();
    glDisable(GL_SCISSOR_TEST);
    return warmed;
}

// Defined here, where CubePass and UiPass are complete types, as unique_ptr needs to delete them.
GlesRenderer::~GlesRenderer() = default;

bool GlesRenderer::IsReady() const {
    return cubePass_->IsReady() && uiPass_->IsReady();
}

// Blocks until the GL commands issued so far have completed.
void GlesRenderer::Finish() {
    glFinish();
}

std::string GlesRenderer::DescribeContext() {
    return gl::DescribeContext();
}

// Fills mesh_ with both UI layers and sets overFirstCommand_, the command index where the second
// one starts. False when either layer did not fit. It clears the mesh first, so it can be run
// again in the same frame.
bool GlesRenderer::BuildUi(Engine& engine) {
    // Runtime sprites come from the run's store, the others from its resources.
    RunContext* context = engine.HasContext() ? &engine.Context() : nullptr;
    const UiMesh::SpriteLookup sprites = [this, context](const std::string& name) {
        return uiPass_->Sprite(context != nullptr ? &context->Sprites() : nullptr,
                               context != nullptr ? &context->Res() : nullptr, name);
    };
    mesh_.Clear();
    mesh_.BeginLayer();
    bool fitted = mesh_.Add(layers_.Behind(), uiPass_->Atlas(), sprites);
    overFirstCommand_ = mesh_.BeginLayer();
    // Add stands left of the && so that the upper layer is built even when the lower one did not
    // fit.
    fitted = mesh_.Add(layers_.Over(), uiPass_->Atlas(), sprites) && fitted;
    return fitted;
}

// Has to run before RememberShown overwrites shown_. Values compared as bytes may differ where the
// numbers are equal (0 and -0); that costs a redraw but never leaves an old picture up.
GlesRenderer::Change GlesRenderer::CompareWithShown(const Camera* camera,
                                                    const glm::ivec2& size) const {
    const auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    const GlyphAtlas& atlas = uiPass_->Atlas();
    // A non-empty range of dirty atlas rows forces a full redraw, because glyph pixels may have
    // changed under an identical mesh. The projection is tested here and the view below, so a
    // camera that only moves redraws just the block.
    const bool sameScreen =
        shownValid_ && size == shown_.size && atlas.DirtyEndRow() <= atlas.DirtyFirstRow() &&
        std::memcmp(&layers_.ClearColor(), &shown_.clear, sizeof(Color)) == 0 &&
        overFirstCommand_ == shown_.overFirstCommand && same(mesh_.Vertices(), shown_.vertices) &&
        same(mesh_.Commands(), shown_.commands) && (camera != nullptr) == shown_.hasCamera &&
        (camera == nullptr || camera->GetProjectionMatrix() == shown_.projection);
    if (!sameScreen) {
        return Change::Everything;
    }
    if (camera == nullptr) {
        return Change::Nothing;  // no block drawn, then or now
    }
    const std::span<const CubeBatch> batches = cubes_.Batches();
    bool sameBlock =
        camera->GetViewMatrix() == shown_.view && batches.size() == shown_.cubeCounts.size();
    // The shown matrices lie in one flat list and `at` is where the current batch starts: with
    // counts 3 and 2, the second batch is compared from index 3. The loop ends at the first
    // difference, so `at` stays in step with the shown counts.
    for (size_t i = 0, at = 0; sameBlock && i < batches.size(); ++i) {
        const auto& models = batches[i].models;
        sameBlock = models.size() == shown_.cubeCounts[i] &&
                    std::memcmp(&batches[i].color, &shown_.cubeColors[i], sizeof(Color)) == 0 &&
                    (models.empty() || std::memcmp(models.data(), shown_.cubeModels.data() + at,
                                                   models.size() * sizeof(glm::mat4)) == 0);
        at += models.size();
    }
    return sameBlock ? Change::Nothing : Change::Block;
}

void GlesRenderer::RememberShown(const Camera* camera, const glm::ivec2& size,
                                 const glm::ivec4& box) {
    // Copies into storage kept from frame to frame: no allocation once grown.
    shown_.vertices.assign(mesh_.Vertices().begin(), mesh_.Vertices().end());
    shown_.commands.assign(mesh_.Commands().begin(), mesh_.Commands().end());
    shown_.overFirstCommand = overFirstCommand_;
    shown_.cubeColors.clear();
    shown_.cubeCounts.clear();
    shown_.cubeModels.clear();
    for (const CubeBatch& batch : cubes_.Batches()) {
        shown_.cubeColors.push_back(batch.color);
        shown_.cubeCounts.push_back(batch.models.size());
        shown_.cubeModels.insert(shown_.cubeModels.end(), batch.models.begin(), batch.models.end());
    }
    // Without a camera the old view and projection stay in place; hasCamera keeps them from being
    // taken for current.
    shown_.hasCamera = camera != nullptr;
    if (camera != nullptr) {
        shown_.view = camera->GetViewMatrix();
        shown_.projection = camera->GetProjectionMatrix();
    }
    shown_.clear = layers_.ClearColor();
    shown_.size = size;
    shown_.blockBox = box;
    shownValid_ = true;
}

// Boxes are (left, bottom, right, top) with right and top exclusive, and empty when right <= left.
// An empty box is skipped, since its zeros would stretch the union to the screen's corner.
// Example: (2,3,10,8) and (5,1,12,6) give (2,1,12,8).
glm::ivec4 GlesRenderer::UnionBox(const glm::ivec4& a, const glm::ivec4& b) {
    if (a.z <= a.x) {
        return b;
    }
    if (b.z <= b.x) {
        return a;
    }
    return {glm::min(glm::ivec2(a), glm::ivec2(b)),
            glm::max(glm::ivec2(a.z, a.w), glm::ivec2(b.z, b.w))};
}

// Projects the eight corners of each cube and returns the pixel box around them, clipped to the
// screen; all zeros when there are no cubes or none of the box is on screen. It must use the scale
// the cube pass draws with, or a partial redraw would cut cubes off.
glm::ivec4 GlesRenderer::BlockBox(const Camera& camera, const glm::ivec2& size) const {
    const glm::ivec4 whole(0, 0, size.x, size.y);
    const glm::mat4 viewProjection = camera.GetProjectionMatrix() * camera.GetViewMatrix();
    constexpr float kHalf = 0.5f * CubePass::kCubeScale;
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    bool any = false;
    for (const CubeBatch& batch : cubes_.Batches()) {
        for (const glm::mat4& model : batch.models) {
            const glm::mat4 toClip = viewProjection * model;
            for (int corner = 0; corner < 8; ++corner) {
                // The three bits of `corner` choose the signs of x, y and z: 5 is binary 101, so
                // +x, -y, +z.
                const glm::vec4 local((corner & 1) != 0 ? kHalf : -kHalf,
                                      (corner & 2) != 0 ? kHalf : -kHalf,
                                      (corner & 4) != 0 ? kHalf : -kHalf, 1.0f);
                const glm::vec4 clip = toClip * local;
                if (clip.w <= 1e-4f) {
                    return whole;  // reaching behind the camera: no box on screen holds it
                }
                const glm::vec2 ndc = glm::vec2(clip) / clip.w;
                low = glm::min(low, ndc);
                high = glm::max(high, ndc);
                any = true;
            }
        }
    }
    if (!any) {
        return glm::ivec4(0);
    }
    // Whole pixels, a pixel wider all round than the corners reach.
    const glm::vec2 screen(size);
    // Maps -1..1 to pixels: on a screen 800 wide, -0.5 to 0.5 spans 200 to 600 and widens to 199
    // to 601.
    const glm::vec2 from = glm::floor((low * 0.5f + 0.5f) * screen) - 1.0f;
    const glm::vec2 to = glm::ceil((high * 0.5f + 0.5f) * screen) + 1.0f;
    const glm::ivec4 box(glm::max(glm::ivec2(from), glm::ivec2(0)), glm::min(glm::ivec2(to), size));
    // Clipping turns a box beyond an edge inside out: 850 to 900 on a width of 800 becomes 850 to
    // 800, which counts as empty.
    return box.z > box.x && box.w > box.y ? box : glm::ivec4(0);
}

void GlesRenderer::Render(Engine& engine) {
    stats_ = {};
    const glm::ivec2 size = engine.GetScreenSize();
    layers_.Collect(engine);
    cubes_.Build(engine);
    const Camera* camera = cubes_.FindCamera(engine);
    if (layers_.HidesBlock()) {
        camera = nullptr;  // an opaque layer covers it
    }
    stats_.cubes = camera != nullptr ? cubes_.CubeCount() : 0;
    layers_.FoldCovers(stats_.cubes > 0);
    if (!BuildUi(engine)) {
        // Start the atlas afresh with only what this frame shows.
        uiPass_->Atlas().Clear();
        // One retry only: if the text does not fit an emptied atlas either, the frame goes on with
        // what did fit.
        if (!BuildUi(engine)) {
            Log::Error(kAtlasFullLog);
        }
    }
    stats_.uiQuads = mesh_.Indices().size() / 6;
    stats_.uiPixels = mesh_.CoveredPixels();
    const Change change = CompareWithShown(camera, size);
    if (change == Change::Nothing && skipUnchanged_) {
        return;
    }
    // The block's box is wanted only to draw it alone, in this frame or the next.
    const glm::ivec4 box =
        partialRedraw_ && camera != nullptr ? BlockBox(*camera, size) : glm::ivec4(0);
    // With skipUnchanged_ off, an unchanged frame also gets here and is redrawn whole, since only
    // Change::Block is partial.
    const bool partial = partialRedraw_ && change == Change::Block;
    // Where the block is and where it was; the rest shows it already.
    const glm::ivec4 region =
        partial ? UnionBox(box, shown_.blockBox) : glm::ivec4(0, 0, size.x, size.y);
    // Must follow the union above, which still needs the previous frame's box, and precede the
    // return below, so that the next frame compares with this one.
    RememberShown(camera, size, box);
    if (region.z <= region.x || region.w <= region.y) {
        return;  // the block moved off screen and stayed there: nothing shows it
    }
    stats_.drawn = true;
    stats_.drawnPixels = static_cast<double>(region.z - region.x) * (region.w - region.y);
    stats_.drawnBox = region;
    uiPass_->Upload(mesh_);

    // The viewport stays the whole screen even for a partial redraw; only the scissor narrows it,
    // so everything keeps its place.
    glViewport(0, 0, size.x, size.y);
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(region.x, region.y, region.z - region.x, region.w - region.y);
    }
    const Color clear = layers_.ClearColor();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // glClear obeys the depth mask, so with writes off the old depths would stay and hide cubes.
    // It obeys the scissor too, which leaves pixels outside the region as they were.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    stats_.uiDrawCalls += uiPass_->Draw(mesh_, 0, overFirstCommand_, size.x, size.y);
    if (camera != nullptr) {
        stats_.cubeDrawCalls = cubePass_->Draw(cubes_.Batches(), camera->GetViewMatrix(),
                                               camera->GetProjectionMatrix());
    }
    stats_.uiDrawCalls +=
        uiPass_->Draw(mesh_, overFirstCommand_, mesh_.Commands().size(), size.x, size.y);
    if (partial) {
        // Left on, the scissor would clip the next full redraw to this frame's box.
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace cubefly
