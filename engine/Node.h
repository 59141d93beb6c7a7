// A node of the scene graph: a name, an active flag, a parent, the children it
// owns, the components attached to it, and its transform: local position,
// rotation and scale relative to the parent, with the world matrix cached and
// recomputed only after a change here or above. Nodes are made by the engine
// (Engine::CreateNode) or by a parent (CreateChild) and owned by their scene
// or parent; everything else refers to them through pointers wired with the
// scene, or through Weak<Node> where the node may go first.
#pragma once

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UIRect.h"

namespace cubefly {

class Engine;
class Scene;

// The axes that Node::Rotate turns about: the node's own, or the world's.
enum class Space { Self, World };

class Node final : public Object {
    // Only the engine and nodes make nodes; the key keeps the constructor usable
    // by std::make_unique without opening it to everyone.
    class Key {
        friend class Engine;
        friend class Node;
        Key() = default;
    };

public:
    Node(Key, Engine& engine, Scene* rootScene, std::string name);
    ~Node() override;

    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Engine& GetEngine() const { return *engine_; }

    // The node's own flag, and whether it and all its ancestors are active.
    bool IsActiveSelf() const { return activeSelf_; }
    bool IsActiveInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Node* GetParent() const { return parent_; }
    Node& GetRoot();
    size_t GetChildCount() const { return children_.size(); }
    Node* GetChild(size_t index) const { return children_[index].get(); }
    Node* FindChild(std::string_view name) const;
    // Depth-first search below this node, inactive nodes included.
    Node* FindDescendant(std::string_view name);
    bool IsDescendantOf(const Node& ancestor) const;

    Node* CreateChild(std::string name);
    // Moves this node (and its subtree) under a new parent, or to the roots of
    // its scene when newParent is null. By default the node keeps its world
    // position, rotation and scale (its local values change); with
    // keepWorldPose false it keeps its local values and so moves with the new
    // parent.
    void SetParent(Node* newParent, bool keepWorldPose = true);

    // --- Transform ----------------------------------------------------------
    const glm::vec3& GetLocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& GetLocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& rotation);
    const glm::vec3& GetLocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& scale);
    // Degrees about z, then x, then y, each about the parent's axes; read back
    // in [0, 360) (a rotation has several triples: the one read may differ
    // from the one set, the rotation never does).
    glm::vec3 GetLocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 GetPosition() const;
    void SetPosition(const glm::vec3& position);
    const glm::quat& GetRotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 GetEulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The product of the scales down to this node; exact unless a rotated
    // ancestor has an uneven scale (the world then skews, which a vector of
    // three scales cannot say).
    glm::vec3 GetLossyScale() const;

    // World directions of the local axes: +z (the forward axis), +x, +y.
    glm::vec3 GetForward() const;
    glm::vec3 GetRight() const;
    glm::vec3 GetUp() const;

    // Turns by Euler angles (z, then x, then y) about the node's own axes or
    // the world's; a world turn keeps the node's position.
    void Rotate(const glm::vec3& degrees, Space space = Space::Self);
    // Turns by an angle about an axis through the node's position.
    void RotateAround(const glm::vec3& axis, float degrees, Space space = Space::World);

    const glm::mat4& GetLocalToWorldMatrix() const;
    glm::mat4 GetWorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;  // rotation only
    // Changes whenever the world matrix is recomputed, so that caches built
    // from it know when to refresh. Versions are unique across all nodes: a
    // node made where a destroyed one was never repeats the old one's.
    uint64_t GetWorldVersion() const;
    // Changes whenever the local position, rotation or scale or the parent
    // changes (not when an ancestor moves), unique across all nodes too:
    // collider boxes kept in their parent's space refresh by it.
    uint64_t GetLocalVersion() const { return localVersion_; }

    // --- UI rectangle --------------------------------------------------------
    // Null unless the node is a UI node; AddRect makes it one (and returns the
    // existing rectangle if it already is).
    UIRect* GetRect() const { return rect_.get(); }
    UIRect& AddRect();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !match->IsDestroyed()) {
                return match;
            }
        }
        return nullptr;
    }

    // The first T on this node or below, in depth-first order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (const auto& child : children_) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    // Every T on this node and below, in depth-first (hierarchy) order.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (const auto& component : components_) {
            if (auto* match = dynamic_cast<T*>(component.get()); match && !match->IsDestroyed()) {
                out.push_back(match);
            }
        }
        for (const auto& child : children_) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }

    size_t GetComponentCount() const { return components_.size(); }
    Component* GetComponentAt(size_t index) const { return components_[index].get(); }

    // Destroys the node with its subtree at the end of the frame.
    void Destroy();
    // Destroys it now: hooks run and every handle to it empties before this
    // returns. The memory is released at the end of the frame, so a caller that
    // is a component of the node may still return safely.
    void DestroyImmediate();
    bool IsDestroyed() const { return destroyed_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Component;

    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy();
    std::unique_ptr<Node> DetachFromOwner();
    static uint64_t NextVersion();
    void MarkWorldDirty();
    void UpdateWorld() const;
    void SetWorldPose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

    Engine* engine_;
    Scene* rootScene_;  // the scene whose roots hold this node; null unless it is a root
    std::string name_;
    Node* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    std::unique_ptr<UIRect> rect_;

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    // A dirty node has only dirty descendants: a clean one was computed from
    // clean ancestors. Marking can therefore stop at the first dirty node.
    mutable bool worldDirty_ = true;
    mutable uint64_t worldVersion_ = 0;
    uint64_t localVersion_ = 0;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace cubefly
