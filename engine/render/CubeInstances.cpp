/*
 * Groups the scenes' cube renderers into batches by material and picks the camera they are seen
 * through. Both searches gather candidates with CollectComponents and filter them here by
 * IsEnabled. Only the first batchCount_ entries of batches_ belong to the current frame. Colours
 * and matrices are copied in, so later changes to a node or material show only after the next
 * Build.
 */
#include "engine/render/CubeInstances.h"

#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/render/SceneWalk.h"

namespace cubefly {

void CubeInstances::Build(Engine& engine) {
    // Clearing keeps each vector's capacity. The loop needs the old batchCount_, so the reset has
    // to follow it.
    for (size_t i = 0; i < batchCount_; ++i) {
        batches_[i].models.clear();
    }
    batchCount_ = 0;

    renderers_.clear();
    CollectComponents(engine, renderers_);
    for (const MeshRenderer* renderer : renderers_) {
        const Material* material = renderer->GetMaterial();
        if (!renderer->IsEnabled() || material == nullptr ||
            renderer->GetMeshKind() != MeshKind::Cube) {
            continue;
        }
        CubeBatch* batch = nullptr;
        for (size_t i = 0; i < batchCount_; ++i) {
            // Materials are matched by address, so two materials of equal colour still make two
            // batches.
            if (batches_[i].material == material) {
                batch = &batches_[i];
                break;
            }
        }
        if (batch == nullptr) {
            // Grows only when no spare is left: with three batches stored and two in use, the
            // third is taken again.
            if (batchCount_ == batches_.size()) {
                batches_.emplace_back();
            }
            batch = &batches_[batchCount_++];
            batch->material = material;
            batch->color = material->GetColor();
        }
        batch->models.push_back(renderer->GetNode().GetLocalToWorldMatrix());
    }
}

size_t CubeInstances::CubeCount() const {
    size_t count = 0;
    for (size_t i = 0; i < batchCount_; ++i) {
        count += batches_[i].models.size();
    }
    return count;
}

const Camera* CubeInstances::FindSceneCamera(Engine& engine) {
    std::vector<Camera*> cameras;
    return FindSceneCamera(engine, cameras);
}

const Camera* CubeInstances::FindCamera(Engine& engine) {
    return FindSceneCamera(engine, cameras_);
}

const Camera* CubeInstances::FindSceneCamera(Engine& engine, std::vector<Camera*>& cameras) {
    const Camera* orthographic = nullptr;
    const Camera* perspective = nullptr;
    cameras.clear();
    CollectComponents(engine, cameras);
    for (const Camera* camera : cameras) {
        if (!camera->IsEnabled()) {
            continue;
        }
        // A perspective camera ends the search at once; an orthographic one is only remembered, as
        // a perspective one may still follow.
        if (!camera->IsOrthographic()) {
            perspective = camera;
            break;
        }
        if (orthographic == nullptr) {
            orthographic = camera;
        }
    }
    return perspective != nullptr ? perspective : orthographic;
}

}  // namespace cubefly
