// Ray casts against the box colliders of one engine's scenes. Colliders join
// while they are active and enabled. A cast brings the ray into the space of
// each collider's parent once (a block's cubes share one), where the boxes
// are kept: moving or turning a parent rebuilds no box.
#pragma once

#include <cstdint>
#include <glm/mat4x4.hpp>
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

    // A parent's space, with the ray of the current cast in it.
    struct Frame {
        const Node* node = nullptr;  // null: the world
        uint64_t worldVersion = 0;
        glm::mat4 worldToFrame{1.0f};
        bool valid = true;  // false while the parent's scale is zero
        uint64_t cast = 0;
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f};    // the unit world direction, in the frame
        float inverseLength2 = 1.0f;  // of the direction in the frame
    };
    Frame& FrameOf(BoxCollider& collider, const glm::vec3& origin, const glm::vec3& unit);

    std::vector<BoxCollider*> colliders_;
    std::vector<Frame> frames_;
    uint64_t cast_ = 0;
};

}  // namespace cubefly
