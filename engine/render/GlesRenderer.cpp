#include "engine/render/GlesRenderer.h"

#include <cstring>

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
    const bool warmed = cubePass_->Warm() || uiPass_->WarmNext();
    glDisable(GL_SCISSOR_TEST);
    return warmed;
}

GlesRenderer::~GlesRenderer() = default;

bool GlesRenderer::IsReady() const {
    return cubePass_->IsReady() && uiPass_->IsReady();
}

void GlesRenderer::Finish() {
    glFinish();
}

std::string GlesRenderer::DescribeContext() {
    return gl::DescribeContext();
}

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
    fitted = mesh_.Add(layers_.Over(), uiPass_->Atlas(), sprites) && fitted;
    return fitted;
}

bool GlesRenderer::ShowsWhatIsShown(const Camera* camera, const glm::ivec2& size) {
    const auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() &&
               (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    const std::span<const CubeBatch> batches = cubes_.Batches();
    const GlyphAtlas& atlas = uiPass_->Atlas();
    bool unchanged =
        shownValid_ && size == shown_.size && atlas.DirtyEndRow() <= atlas.DirtyFirstRow() &&
        std::memcmp(&layers_.ClearColor(), &shown_.clear, sizeof(Color)) == 0 &&
        overFirstCommand_ == shown_.overFirstCommand && same(mesh_.Vertices(), shown_.vertices) &&
        same(mesh_.Commands(), shown_.commands) && (camera != nullptr) == shown_.hasCamera &&
        batches.size() == shown_.cubeCounts.size();
    if (unchanged && camera != nullptr) {
        unchanged = camera->GetViewMatrix() == shown_.view &&
                    camera->GetProjectionMatrix() == shown_.projection;
    }
    for (size_t i = 0, at = 0; unchanged && i < batches.size(); ++i) {
        const auto& models = batches[i].models;
        unchanged = models.size() == shown_.cubeCounts[i] &&
                    std::memcmp(&batches[i].color, &shown_.cubeColors[i], sizeof(Color)) == 0 &&
                    (models.empty() || std::memcmp(models.data(), shown_.cubeModels.data() + at,
                                                   models.size() * sizeof(glm::mat4)) == 0);
        at += models.size();
    }
    if (unchanged && skipUnchanged_) {
        return true;
    }
    // Copies into storage kept from frame to frame: no allocation once grown.
    shown_.vertices.assign(mesh_.Vertices().begin(), mesh_.Vertices().end());
    shown_.commands.assign(mesh_.Commands().begin(), mesh_.Commands().end());
    shown_.overFirstCommand = overFirstCommand_;
    shown_.cubeColors.clear();
    shown_.cubeCounts.clear();
    shown_.cubeModels.clear();
    for (const CubeBatch& batch : batches) {
        shown_.cubeColors.push_back(batch.color);
        shown_.cubeCounts.push_back(batch.models.size());
        shown_.cubeModels.insert(shown_.cubeModels.end(), batch.models.begin(), batch.models.end());
    }
    shown_.hasCamera = camera != nullptr;
    if (camera != nullptr) {
        shown_.view = camera->GetViewMatrix();
        shown_.projection = camera->GetProjectionMatrix();
    }
    shown_.clear = layers_.ClearColor();
    shown_.size = size;
    shownValid_ = true;
    return false;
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
        if (!BuildUi(engine)) {
            Log::Error(kAtlasFullLog);
        }
    }
    stats_.uiQuads = mesh_.Indices().size() / 6;
    stats_.uiPixels = mesh_.CoveredPixels();
    if (ShowsWhatIsShown(camera, size)) {
        return;
    }
    stats_.drawn = true;
    uiPass_->Upload(mesh_);

    glViewport(0, 0, size.x, size.y);
    const Color clear = layers_.ClearColor();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    stats_.uiDrawCalls += uiPass_->Draw(mesh_, 0, overFirstCommand_, size.x, size.y);
    if (camera != nullptr) {
        stats_.cubeDrawCalls = cubePass_->Draw(cubes_.Batches(), camera->GetViewMatrix(),
                                               camera->GetProjectionMatrix());
    }
    stats_.uiDrawCalls +=
        uiPass_->Draw(mesh_, overFirstCommand_, mesh_.Commands().size(), size.x, size.y);
}

}  // namespace cubefly
