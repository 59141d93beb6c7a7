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

    // The world form of the box, rebuilt when the node's world matrix or the
    // box changes.
    struct WorldBox {
        glm::mat4 worldToLocal{1.0f};
        glm::vec3 sphereCenter{0.0f};  // a sphere around the box, for a quick miss
        float sphereRadiusSquared = 0.0f;
        glm::vec3 localMin{0.0f};
        glm::vec3 localMax{0.0f};
        uint64_t worldVersion = std::numeric_limits<uint64_t>::max();
        bool valid = false;  // false while the node's scale is zero
    };
    const WorldBox& GetWorldBox();

    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
    WorldBox box_;
    PhysicsWorld* world_ = nullptr;  // set while registered
    size_t slot_ = 0;
};

}  // namespace cubefly
