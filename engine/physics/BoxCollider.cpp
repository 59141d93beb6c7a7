/*
 * Keeps a cached box in the space of the node's parent for ray casts, and joins or leaves the
 * physics world as the component is enabled or disabled. The setters only mark the cache stale;
 * GetFrameBox rebuilds it when next asked, if the node's local version differs from the stored
 * one.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/physics/PhysicsWorld.h"

namespace cubefly {

namespace {
constexpr float kZeroDeterminant = 1e-12f;
}  // namespace

BoxCollider::~BoxCollider() {
    // The world clears this pointer when it is destroyed first, so a collider that outlives it
    // makes no call.
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

void BoxCollider::SetCenter(const glm::vec3& center) {
    center_ = center;
    // The largest value stands for "no version", which forces a rebuild although the node itself
    // has not changed.
    box_.localVersion = std::numeric_limits<uint64_t>::max();
}

void BoxCollider::SetSize(const glm::vec3& size) {
    size_ = glm::abs(size);
    box_.localVersion = std::numeric_limits<uint64_t>::max();
}

void BoxCollider::OnEnable() {
    GetEngine().Physics().Add(*this);
}

void BoxCollider::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

const BoxCollider::FrameBox& BoxCollider::GetFrameBox() {
    const Node& node = GetNode();
    const uint64_t version = node.GetLocalVersion();
    if (version == box_.localVersion) {
        return box_;
    }
    // Stored before the validity test, so a node scaled to zero is not recomputed until it
    // changes.
    box_.localVersion = version;
    // The node's matrix in its parent's space, as the node composes it.
    const glm::mat3 rotation = glm::mat3_cast(node.GetLocalRotation());
    const glm::vec3& scale = node.GetLocalScale();
    const glm::mat3 linear(rotation[0] * scale.x, rotation[1] * scale.y, rotation[2] * scale.z);
    box_.valid = std::fabs(glm::determinant(linear)) > kZeroDeterminant;
    if (!box_.valid) {
        return box_;
    }
    glm::mat4 localToFrame(linear);
    localToFrame[3] = glm::vec4(node.GetLocalPosition(), 1.0f);
    const glm::vec3 half = size_ * 0.5f;
    box_.frameToLocal = glm::affineInverse(localToFrame);
    box_.localMin = center_ - half;
    box_.localMax = center_ + half;
    box_.sphereCenter = glm::vec3(localToFrame * glm::vec4(center_, 1.0f));
    // The farthest corner; every sign pattern is tried (the other four
    // mirror these).
    const glm::vec3 a = linear[0] * half.x;
    const glm::vec3 b = linear[1] * half.y;
    const glm::vec3 c = linear[2] * half.z;
    float radius2 = 0.0f;
    for (const glm::vec3& corner : {a + b + c, a + b - c, a - b + c, a - b - c}) {
        radius2 = std::max(radius2, glm::dot(corner, corner));
    }
    // Unit size, scale (2, 1, 1): half edges of 1, 0.5 and 0.5 give 1 + 0.25 + 0.25 = 1.5. It
    // stays squared because the cast compares squared distances.
    box_.sphereRadiusSquared = radius2;
    return box_;
}

}  // namespace cubefly
