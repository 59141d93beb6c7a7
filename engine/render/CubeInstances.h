// What the 3D pass draws, read from the scenes after the frame's update: the
// camera it looks through and the cubes grouped by material, one batch per
// material (one instanced draw call each), with the material's shared colour
// and each cube's world matrix. Kept between frames so that building it
// allocates nothing once the buffers have grown.
#pragma once

#include <glm/mat4x4.hpp>
#include <span>
#include <vector>

#include "engine/Color.h"

namespace cubefly {

class Camera;
class Engine;
class Material;
class MeshRenderer;

struct CubeBatch {
    const Material* material = nullptr;
    Color color{1.0f};
    std::vector<glm::mat4> models;  // world matrices, in hierarchy order
};

class CubeInstances {
public:
    // Every cube renderer that is enabled, on a node active in the hierarchy,
    // and whose material still exists, of the active scene and then of the
    // scene that survives loads. Batches follow the order in which their
    // material is first met.
    void Build(Engine& engine);

    std::span<const CubeBatch> Batches() const { return {batches_.data(), batchCount_}; }
    size_t CubeCount() const;

    // The camera the block is seen through: the first active and enabled
    // perspective camera in hierarchy order (the 2D camera of the UI is
    // orthographic), else the first active orthographic one, else none.
    static const Camera* FindSceneCamera(Engine& engine);
    // The same, with the storage of its search kept in this object.
    const Camera* FindCamera(Engine& engine);

private:
    static const Camera* FindSceneCamera(Engine& engine, std::vector<Camera*>& cameras);

    std::vector<MeshRenderer*> renderers_;  // this frame's, kept for its storage
    std::vector<Camera*> cameras_;          // likewise
    std::vector<CubeBatch> batches_;
    size_t batchCount_ = 0;  // batches_ keeps spare batches to reuse their storage
};

}  // namespace cubefly
