// A box that ray casts hit: centre and size in the node's local space (a unit
// cube about the node's origin unless set), turned, scaled and moved with the
// node. It takes part while it is active and enabled.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <limits>

#include "engine/Component.h"

namespace cubefly {

class PhysicsWorld;

class BoxCollider final : public Component {
public:
    BoxCollider() = default;
    explicit BoxCollider(const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f))
        : center_(center), size_(size) {}
    ~BoxCollider() override;

    const glm::vec3& GetCenter() const { return center_; }
    void SetCenter(const glm::vec3& center);
    const glm::vec3& GetSize() const { return size_; }
    // Negative components count as their magnitude.
    void SetSize(const glm::vec3& size);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;

    // The box in the space of the node's parent (the world for a root node),
    // rebuilt only when the node's own transform, its parent or the box
    // changes: a turn of the block moves the parent, not the cubes in it, so
    // no box is rebuilt by it (the ray is brought into the parent's space
    // once per cast instead).
    struct FrameBox {
        glm::mat4 frameToLocal{1.0f};
        glm::vec3 sphereCenter{0.0f};  // a sphere around the box, for a quick miss
        float sphereRadiusSquared = 0.0f;
        glm::vec3 localMin{0.0f};
        glm::vec3 localMax{0.0f};
        uint64_t localVersion = std::numeric_limits<uint64_t>::max();
        bool valid = false;  // false while the node's scale is zero
    };
    const FrameBox& GetFrameBox();

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    FrameBox box_;
    PhysicsWorld* world_ = nullptr;  // set while registered
    size_t slot_ = 0;
    size_t frameSlot_ = 0;  // the world's guess at where its parent's frame is kept
};

}  // namespace cubefly
