#include "engine/physics/PhysicsWorld.h"

#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <limits>
#include <string>

#include "engine/Node.h"
#include "engine/physics/BoxCollider.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

// A direction component below this is parallel to the slab it would cross.
constexpr float kParallel = 1e-12f;
constexpr float kZeroDeterminant = 1e-12f;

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

PhysicsWorld::Frame& PhysicsWorld::FrameOf(BoxCollider& collider, const glm::vec3& origin,
                                           const glm::vec3& unit) {
    const Node* parent = collider.GetNode().GetParent();
    size_t slot = collider.frameSlot_;
    if (slot >= frames_.size() || frames_[slot].node != parent) {
        slot = 0;
        while (slot < frames_.size() && frames_[slot].node != parent) {
            ++slot;
        }
        if (slot == frames_.size()) {
            frames_.emplace_back();
            frames_.back().node = parent;
            frames_.back().worldVersion = std::numeric_limits<uint64_t>::max();
        }
        collider.frameSlot_ = slot;
    }
    Frame& frame = frames_[slot];
    if (frame.cast == cast_) {
        return frame;
    }
    frame.cast = cast_;
    if (parent != nullptr) {
        // World versions are unique across nodes: a parent made where a
        // destroyed one was never passes for it.
        const uint64_t version = parent->GetWorldVersion();
        if (version != frame.worldVersion) {
            frame.worldVersion = version;
            const glm::mat4& frameToWorld = parent->GetLocalToWorldMatrix();
            frame.valid = std::fabs(glm::determinant(glm::mat3(frameToWorld))) > kZeroDeterminant;
            if (frame.valid) {
                frame.worldToFrame = glm::affineInverse(frameToWorld);
            }
        }
    }
    frame.origin = glm::vec3(frame.worldToFrame * glm::vec4(origin, 1.0f));
    frame.direction = glm::mat3(frame.worldToFrame) * unit;
    frame.inverseLength2 = 1.0f / glm::dot(frame.direction, frame.direction);
    return frame;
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
    // Frames of parents that are gone pile up only while colliders come and
    // go under ever new parents; start afresh when they outnumber the living.
    if (frames_.size() > 2 * colliders_.size() + 8) {
        frames_.clear();
    }
    ++cast_;
    const glm::vec3 unit = direction / length;
    float best = maxDistance;
    BoxCollider* bestCollider = nullptr;
    BoxEntry bestEntry{};
    for (BoxCollider* collider : colliders_) {
        const BoxCollider::FrameBox& box = collider->GetFrameBox();
        if (!box.valid) {
            continue;
        }
        const Frame& frame = FrameOf(*collider, origin, unit);
        if (!frame.valid) {
            continue;
        }
        // Quick miss, in the frame (where the ray's parameter is still the
        // world distance): the ray passes outside the box's sphere, or the
        // sphere lies wholly behind the origin or beyond the best hit so far.
        const glm::vec3 toCenter = box.sphereCenter - frame.origin;
        const float projected = glm::dot(toCenter, frame.direction);
        const float off2 =
            glm::dot(toCenter, toCenter) - projected * projected * frame.inverseLength2;
        if (off2 > box.sphereRadiusSquared) {
            continue;
        }
        const float along = projected * frame.inverseLength2;
        const float reach = std::sqrt(box.sphereRadiusSquared * frame.inverseLength2);
        if (along + reach < 0.0f || along - reach > best) {
            continue;
        }
        const glm::vec3 localOrigin(box.frameToLocal * glm::vec4(frame.origin, 1.0f));
        const glm::vec3 localDirection(glm::mat3(box.frameToLocal) * frame.direction);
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
    const Frame& frame = frames_[bestCollider->frameSlot_];
    const glm::mat3 worldToLocal =
        glm::mat3(bestCollider->box_.frameToLocal) * glm::mat3(frame.worldToFrame);
    hit.normal = glm::normalize(glm::transpose(worldToLocal) * localNormal);
    return hit;
}

}  // namespace cubefly
