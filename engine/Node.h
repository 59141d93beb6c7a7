// A node of the scene graph: a name, an active flag, a parent, the children it
// owns and the components attached to it. Nodes are made by the engine
// (Engine::CreateNode) or by a parent (CreateChild) and owned by their scene
// or parent; everything else refers to them through pointers wired with the
// scene, or through Weak<Node> where the node may go first.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"

namespace cubefly {

class Engine;
class Scene;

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
    // its scene when newParent is null.
    void SetParent(Node* newParent);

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

    Engine* engine_;
    Scene* rootScene_;  // the scene whose roots hold this node; null unless it is a root
    std::string name_;
    Node* parent_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace cubefly
