#include "engine/render/GlesRenderer.h"

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/render/Backdrop.h"
#include "engine/render/CubePass.h"
#include "engine/render/Gl.h"

namespace cubefly {

GlesRenderer::GlesRenderer() : cubePass_(std::make_unique<CubePass>()) {}

GlesRenderer::~GlesRenderer() = default;

bool GlesRenderer::IsReady() const {
    return cubePass_->IsReady();
}

void GlesRenderer::Render(Engine& engine) {
    stats_ = {};
    const glm::ivec2 size = engine.GetScreenSize();
    glViewport(0, 0, size.x, size.y);
    const Color clear = Backdrop::FindClearColor(engine);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    cubes_.Build(engine);
    stats_.cubes = cubes_.CubeCount();
    if (const Camera* camera = CubeInstances::FindSceneCamera(engine)) {
        stats_.cubeDrawCalls = cubePass_->Draw(cubes_.Batches(), camera->GetViewMatrix(),
                                               camera->GetProjectionMatrix());
    }
}

}  // namespace cubefly
