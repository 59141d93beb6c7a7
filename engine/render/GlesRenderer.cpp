#include "engine/render/GlesRenderer.h"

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

void GlesRenderer::Render(Engine& engine) {
    stats_ = {};
    const glm::ivec2 size = engine.GetScreenSize();
    layers_.Collect(engine);
    if (!BuildUi(engine)) {
        // Start the atlas afresh with only what this frame shows.
        uiPass_->Atlas().Clear();
        if (!BuildUi(engine)) {
            Log::Error(kAtlasFullLog);
        }
    }
    uiPass_->Upload(mesh_);
    stats_.uiQuads = mesh_.Indices().size() / 6;

    glViewport(0, 0, size.x, size.y);
    const Color clear = layers_.ClearColor();
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    stats_.uiDrawCalls += uiPass_->Draw(mesh_, 0, overFirstCommand_, size.x, size.y);
    cubes_.Build(engine);
    stats_.cubes = cubes_.CubeCount();
    if (const Camera* camera = CubeInstances::FindSceneCamera(engine)) {
        stats_.cubeDrawCalls = cubePass_->Draw(cubes_.Batches(), camera->GetViewMatrix(),
                                               camera->GetProjectionMatrix());
    }
    stats_.uiDrawCalls +=
        uiPass_->Draw(mesh_, overFirstCommand_, mesh_.Commands().size(), size.x, size.y);
}

}  // namespace cubefly
