/*
 * Implements the scene-graph node: ownership of children and components, the active state passed
 * down the tree, and a world transform computed on demand. Local setters store a value, take a new
 * version and mark the subtree dirty; GetLocalToWorldMatrix recomputes the matrix and world
 * rotation when a read finds the node dirty. World-space setters convert through the parent and
 * end in the local setters. Changes of activity or parent update the whole subtree first and only
 * then tell the engine.
 */
#include "engine/Node.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/Engine.h"
#include "engine/EulerAngles.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

// Below this a scale, a quaternion's length or a matrix's determinant counts
// as zero: the value cannot be inverted or normalised.
constexpr float kDegenerate = 1e-12f;

bool IsInvertible(const glm::mat4& matrix) {
    return std::fabs(glm::determinant(glm::mat3(matrix))) > kDegenerate;
}

}  // namespace

Node::Node(Key, Engine& engine, Scene* rootScene, std::string name)
    : engine_(&engine),
      rootScene_(rootScene),
      name_(std::move(name)),
      localVersion_(NextVersion()) {}

Node::~Node() {
    // Components before children, each already dead: no hooks run here.
    components_.clear();
    children_.clear();
}

// Only a root holds a scene pointer, so SetParent climbs through here to learn which scene a
// nested node belongs to.
Node& Node::GetRoot() {
    Node* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return *node;
}

Node* Node::FindChild(std::string_view name) const {
    for (const auto& child : children_) {
        if (child->name_ == name && !child->destroyed_) {
            return child.get();
        }
    }
    return nullptr;
}

// Each child is tested before its own subtree, and that subtree before the next sibling, so a deep
// match under the first child wins over a direct match on the second. A destroyed child hides
// everything below it.
Node* Node::FindDescendant(std::string_view name) {
    for (const auto& child : children_) {
        if (child->destroyed_) {
            continue;
        }
        if (child->name_ == name) {
            return child.get();
        }
        if (Node* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

// Starts at the parent, so a node is not its own descendant; SetParent tests for that case
// separately.
bool Node::IsDescendantOf(const Node& ancestor) const {
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        if (node == &ancestor) {
            return true;
        }
    }
    return false;
}

Node* Node::CreateChild(std::string name) {
    auto child = std::make_unique<Node>(Key{}, *engine_, nullptr, std::move(name));
    // Taken before the move empties the unique_ptr. It stays valid when the vector grows, since
    // only the owning pointers move, not the nodes.
    Node* raw = child.get();
    raw->parent_ = this;
    // The field defaults to true, which would be wrong for a child made under an inactive parent.
    raw->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    return raw;
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The back pointer and the ownership are both in place before the engine hears of the
    // component.
    attached.node_ = this;
    components_.push_back(std::move(component));
    if (!destroyed_) {
        engine_->OnComponentAttached(attached);
    }
}

void Node::RefreshActiveInHierarchy() {
    const bool active =
        !destroyed_ && activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    // A child's state depends only on this value and its own flags, so an unchanged value ends the
    // walk. Activating a parent thus does not reach below a child that is itself switched off.
    if (active == activeInHierarchy_) {
        return;
    }
    activeInHierarchy_ = active;
    for (const auto& child : children_) {
        child->RefreshActiveInHierarchy();
    }
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) {
        return;
    }
    activeSelf_ = active;
    const bool was = activeInHierarchy_;
    RefreshActiveInHierarchy();
    // Under an inactive parent only the node's own flag changes, and the engine is not told.
    if (was == activeInHierarchy_) {
        return;
    }
    if (activeInHierarchy_) {
        engine_->OnBecameActive(*this);
    } else {
        engine_->OnBecameInactive(*this);
    }
}

std::unique_ptr<Node> Node::DetachFromOwner() {
    // The parent pointer, or the scene pointer for a root, selects the list to search, so callers
    // must detach before changing either.
    auto& owners = parent_ != nullptr ? parent_->children_ : rootScene_->roots_;
    const auto it = std::find_if(owners.begin(), owners.end(),
                                 [this](const auto& owned) { return owned.get() == this; });
    assert(it != owners.end());
    std::unique_ptr<Node> self = std::move(*it);
    owners.erase(it);
    return self;
}

void Node::SetParent(Node* newParent, bool keepWorldPose) {
    if (newParent == parent_ || destroyed_) {
        return;
    }
    // A cycle would leave the subtree owning itself, cut off from every scene root.
    if (newParent != nullptr && (newParent == this || newParent->IsDescendantOf(*this))) {
        Log::Error("Node " + name_ + " cannot become a child of its own subtree");
        return;
    }
    if (newParent != nullptr && newParent->destroyed_) {
        Log::Error("Node " + name_ + " cannot move under a destroyed node");
        return;
    }
    if (keepWorldPose && newParent != nullptr &&
        !IsInvertible(newParent->GetLocalToWorldMatrix())) {
        Log::Error("Node " + name_ + " cannot keep its pose under " + newParent->name_ +
                   ", whose scale is zero; it keeps its local values");
        keepWorldPose = false;
    }
    // The pose must be read before relinking, because these getters work through the current
    // parent. A node at world (5, 0, 0) moved under an unrotated, unscaled parent at (2, 0, 0)
    // ends with local position (3, 0, 0).
    const glm::vec3 worldPosition = GetPosition();
    const glm::quat worldRotation = GetRotation();
    const glm::vec3 worldScale = GetLossyScale();
    // Also read before detaching: a null parent makes this node a root of the same scene, and
    // afterwards the old root is out of reach.
    Scene* scene = GetRoot().rootScene_;
    std::unique_ptr<Node> self = DetachFromOwner();
    rootScene_ = nullptr;
    parent_ = newParent;
    localVersion_ = NextVersion();
    if (newParent != nullptr) {
        newParent->children_.push_back(std::move(self));
    } else {
        rootScene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
    MarkWorldDirty();
    if (keepWorldPose) {
        SetWorldPose(worldPosition, worldRotation, worldScale);
    }
    // Left until the links and the pose are final, so that whatever the engine runs in response
    // sees the finished move.
    const bool was = activeInHierarchy_;
    RefreshActiveInHierarchy();
    if (was != activeInHierarchy_) {
        if (activeInHierarchy_) {
            engine_->OnBecameActive(*this);
        } else {
            engine_->OnBecameInactive(*this);
        }
    }
}

// --- Transform ------------------------------------------------------------------

uint64_t Node::NextVersion() {
    // One counter serves all nodes. The first version handed out is 1, so the initial
    // worldVersion_ of 0 matches no computed matrix. Relaxed order is enough because only
    // uniqueness matters.
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

void Node::MarkWorldDirty() {
    // Repeated changes between two reads walk the subtree once; later calls stop here.
    if (worldDirty_) {
        return;
    }
    worldDirty_ = true;
    for (const auto& child : children_) {
        child->MarkWorldDirty();
    }
}

void Node::UpdateWorld() const {
    const glm::mat3 rotation = glm::mat3_cast(localRotation_);
    glm::mat4 local(1.0f);
    // Scaling the rotation's columns applies scale first, then rotation, then translation. With
    // scale (2, 1, 1), no rotation and position (5, 0, 0), the local point (1, 0, 0) lands on (7,
    // 0, 0).
    local[0] = glm::vec4(rotation[0] * localScale_.x, 0.0f);
    local[1] = glm::vec4(rotation[1] * localScale_.y, 0.0f);
    local[2] = glm::vec4(rotation[2] * localScale_.z, 0.0f);
    local[3] = glm::vec4(localPosition_, 1.0f);
    if (parent_ != nullptr) {
        // This call must come first: it refreshes a dirty parent, including the worldRotation_
        // that the next line reads directly. Normalising there keeps rounding errors from growing
        // down a deep tree.
        localToWorld_ = parent_->GetLocalToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
    worldVersion_ = NextVersion();
}

const glm::mat4& Node::GetLocalToWorldMatrix() const {
    if (worldDirty_) {
        UpdateWorld();
    }
    return localToWorld_;
}

uint64_t Node::GetWorldVersion() const {
    // Brings the matrix up to date first, so a pending change shows up as a new version.
    GetLocalToWorldMatrix();
    return worldVersion_;
}

glm::mat4 Node::GetWorldToLocalMatrix() const {
    return glm::affineInverse(GetLocalToWorldMatrix());
}

void Node::SetLocalPosition(const glm::vec3& position) {
    localPosition_ = position;
    localVersion_ = NextVersion();
    MarkWorldDirty();
}

void Node::SetLocalRotation(const glm::quat& rotation) {
    const float length = glm::length(rotation);
    // Written as a negation so that NaN is refused as well. Other lengths are accepted and
    // normalised below: (2, 0, 0, 0) becomes the identity.
    if (!(length > kDegenerate) || !std::isfinite(length)) {
        Log::Error("Node " + name_ + " ignores a rotation that is not a unit quaternion");
        return;
    }
    localRotation_ = rotation / length;
    localVersion_ = NextVersion();
    MarkWorldDirty();
}

void Node::SetLocalScale(const glm::vec3& scale) {
    localScale_ = scale;
    localVersion_ = NextVersion();
    MarkWorldDirty();
}

glm::vec3 Node::GetLocalEulerAngles() const {
    return QuatToEuler(localRotation_);
}

void Node::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

glm::vec3 Node::GetPosition() const {
    return glm::vec3(GetLocalToWorldMatrix()[3]);
}

void Node::SetPosition(const glm::vec3& position) {
    if (parent_ == nullptr) {
        SetLocalPosition(position);
        return;
    }
    const glm::mat4& parentMatrix = parent_->GetLocalToWorldMatrix();
    if (!IsInvertible(parentMatrix)) {
        Log::Error("Node " + name_ + " cannot be placed under " + parent_->name_ +
                   ", whose scale is zero");
        return;
    }
    // Under an unrotated parent at (10, 0, 0) with scale 2, world (14, 0, 0) becomes local (2, 0,
    // 0).
    SetLocalPosition(glm::vec3(glm::affineInverse(parentMatrix) * glm::vec4(position, 1.0f)));
}

const glm::quat& Node::GetRotation() const {
    GetLocalToWorldMatrix();
    return worldRotation_;
}

void Node::SetRotation(const glm::quat& rotation) {
    if (parent_ == nullptr) {
        SetLocalRotation(rotation);
        return;
    }
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(glm::inverse(parent_->GetRotation()) * rotation);
}

glm::vec3 Node::GetEulerAngles() const {
    return QuatToEuler(GetRotation());
}

void Node::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

glm::vec3 Node::GetLossyScale() const {
    return parent_ != nullptr ? parent_->GetLossyScale() * localScale_ : localScale_;
}

void Node::SetWorldPose(const glm::vec3& position, const glm::quat& rotation,
                        const glm::vec3& scale) {
    SetRotation(rotation);
    const glm::vec3 parentScale = parent_ != nullptr ? parent_->GetLossyScale() : glm::vec3(1.0f);
    glm::vec3 local = localScale_;
    for (int axis = 0; axis < 3; ++axis) {
        // Where the parent's scale is zero on an axis, no local value can give the wanted one, so
        // the current one stays. Otherwise world scale 3 under parent scale 2 gives 1.5.
        if (std::fabs(parentScale[axis]) > kDegenerate) {
            local[axis] = scale[axis] / parentScale[axis];
        }
    }
    SetLocalScale(local);
    SetPosition(position);
}

glm::vec3 Node::GetForward() const {
    return GetRotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 Node::GetRight() const {
    return GetRotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Node::GetUp() const {
    return GetRotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

void Node::Rotate(const glm::vec3& degrees, Space space) {
    const glm::quat turn = EulerToQuat(degrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the node's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * GetRotation());
    }
}

void Node::RotateAround(const glm::vec3& axis, float degrees, Space space) {
    const float length = glm::length(axis);
    if (!(length > kDegenerate) || !std::isfinite(length)) {
        Log::Error("Node " + name_ + " cannot turn about a zero axis");
        return;
    }
    // angleAxis expects a unit axis; after the division (0, 5, 0) turns exactly as (0, 1, 0) does.
    const glm::quat turn = glm::angleAxis(glm::radians(degrees), axis / length);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * GetRotation());
    }
}

glm::vec3 Node::TransformPoint(const glm::vec3& local) const {
    // The w of 1 lets the translation take part; TransformDirection uses the rotation alone and so
    // keeps a vector's length.
    return glm::vec3(GetLocalToWorldMatrix() * glm::vec4(local, 1.0f));
}

glm::vec3 Node::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(GetWorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Node::TransformDirection(const glm::vec3& local) const {
    return GetRotation() * local;
}

UIRect& Node::AddRect() {
    if (!rect_) {
        rect_ = std::make_unique<UIRect>();
    }
    return *rect_;
}

void Node::Destroy() {
    if (!destroyed_) {
        engine_->QueueDestroy(*this);
    }
}

void Node::DestroyImmediate() {
    engine_->Kill(*this);
}

}  // namespace cubefly
