// Ray casts against the box colliders of one engine's scenes. Colliders join
// while they are active and enabled.
#pragma once

#include <glm/vec3.hpp>
#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/Ray.h"

namespace cubefly {

class BoxCollider;
class Node;

struct RaycastHit {
    BoxCollider* collider = nullptr;
    Node* node = nullptr;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // of the face hit, in world space
    float distance = 0.0f;   // from the origin, in world units
};

class PhysicsWorld {
public:
    PhysicsWorld() = default;
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The first collider the ray enters within maxDistance (inclusive).
    // Colliders that contain the origin are not reported: a ray cast from a
    // cube's centre never finds the cube itself. The direction need not be
    // of unit length; a zero or non-finite one finds nothing and logs an error.
    std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                      float maxDistance = std::numeric_limits<float>::infinity());
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity()) {
        return Raycast(ray.origin, ray.direction, maxDistance);
    }

    size_t ColliderCount() const { return colliders_.size(); }

private:
    friend class BoxCollider;

    void Add(BoxCollider& collider);
    void Remove(BoxCollider& collider);

    std::vector<BoxCollider*> colliders_;
};

}  // namespace cubefly
