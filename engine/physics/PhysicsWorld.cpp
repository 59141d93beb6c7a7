#include "engine/physics/PhysicsWorld.h"

#include <cassert>
#include <cmath>
#include <string>

#include "engine/Node.h"
#include "engine/physics/BoxCollider.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

// A direction component below this is parallel to the slab it would cross.
constexpr float kParallel = 1e-12f;

struct BoxEntry {
    float near;
    float far;
    int axis;
    float sign;
};

// The interval of the ray inside the box [min, max], in the ray's parameter
// (world distance, since the local direction comes from a unit world one).
bool ClipToBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& min,
               const glm::vec3& max, BoxEntry& out) {
    float near = -std::numeric_limits<float>::infinity();
    float far = std::numeric_limits<float>::infinity();
    int axis = 0;
    float sign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(direction[i]) < kParallel) {
            if (origin[i] < min[i] || origin[i] > max[i]) {
                return false;
            }
            continue;
        }
        const float inverse = 1.0f / direction[i];
        float t1 = (min[i] - origin[i]) * inverse;
        float t2 = (max[i] - origin[i]) * inverse;
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > near) {
            near = t1;
            axis = i;
            sign = direction[i] > 0.0f ? -1.0f : 1.0f;
        }
        far = std::min(far, t2);
        if (near > far) {
            return false;
        }
    }
    out = {near, far, axis, sign};
    return true;
}

}  // namespace

PhysicsWorld::~PhysicsWorld() {
    for (BoxCollider* collider : colliders_) {
        collider->world_ = nullptr;
    }
}

void PhysicsWorld::Add(BoxCollider& collider) {
    if (collider.world_ == this) {
        return;
    }
    assert(collider.world_ == nullptr);
    collider.world_ = this;
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsWorld::Remove(BoxCollider& collider) {
    if (collider.world_ != this) {
        return;
    }
    // Swap with the last: the order of colliders does not matter to a cast.
    BoxCollider* last = colliders_.back();
    colliders_[collider.slot_] = last;
    last->slot_ = collider.slot_;
    colliders_.pop_back();
    collider.world_ = nullptr;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                                float maxDistance) {
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !std::isfinite(length) ||
        !std::isfinite(origin.x + origin.y + origin.z)) {
        Log::Error("Raycast needs a finite origin and a non-zero direction");
        return std::nullopt;
    }
    if (std::isnan(maxDistance)) {
        Log::Error("Raycast needs a maximum distance, got NaN");
        return std::nullopt;
    }
    const glm::vec3 unit = direction / length;
    float best = maxDistance;
    BoxCollider* bestCollider = nullptr;
    BoxEntry bestEntry{};
    for (BoxCollider* collider : colliders_) {
        const BoxCollider::WorldBox& box = collider->GetWorldBox();
        if (!box.valid) {
            continue;
        }
        // Quick miss: the ray passes outside the box's sphere, or the sphere
        // lies wholly behind the origin or beyond the best hit so far.
        const glm::vec3 toCenter = box.sphereCenter - origin;
        const float along = glm::dot(toCenter, unit);
        const float off2 = glm::dot(toCenter, toCenter) - along * along;
        if (off2 > box.sphereRadiusSquared) {
            continue;
        }
        const float radius = std::sqrt(box.sphereRadiusSquared);
        if (along + radius < 0.0f || along - radius > best) {
            continue;
        }
        const glm::vec3 localOrigin(box.worldToLocal * glm::vec4(origin, 1.0f));
        const glm::vec3 localDirection(glm::mat3(box.worldToLocal) * unit);
        BoxEntry entry{};
        if (!ClipToBox(localOrigin, localDirection, box.localMin, box.localMax, entry)) {
            continue;
        }
        if (entry.near < 0.0f) {
            continue;  // contains the origin, or lies behind it
        }
        // Inclusive of maxDistance; of two at the same distance the first stays.
        if (entry.near <= best && (bestCollider == nullptr || entry.near < best)) {
            best = entry.near;
            bestCollider = collider;
            bestEntry = entry;
        }
    }
    if (bestCollider == nullptr) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.collider = bestCollider;
    hit.node = &bestCollider->GetNode();
    hit.distance = best;
    hit.point = origin + unit * best;
    glm::vec3 localNormal(0.0f);
    localNormal[bestEntry.axis] = bestEntry.sign;
    // Normals go through the inverse transpose, so that scales keep them square.
    const glm::mat3 normalMatrix = glm::transpose(glm::mat3(bestCollider->box_.worldToLocal));
    hit.normal = glm::normalize(normalMatrix * localNormal);
    return hit;
}

}  // namespace cubefly
