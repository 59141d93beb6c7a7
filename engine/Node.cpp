#include "engine/Node.h"

#include <algorithm>
#include <cassert>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "platform/Log.h"

namespace cubefly {

Node::Node(Key, Engine& engine, Scene* rootScene, std::string name)
    : engine_(&engine), rootScene_(rootScene), name_(std::move(name)) {}

Node::~Node() {
    // Components before children, each already dead: no hooks run here.
    components_.clear();
    children_.clear();
}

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
    Node* raw = child.get();
    raw->parent_ = this;
    raw->activeInHierarchy_ = activeInHierarchy_;
    children_.push_back(std::move(child));
    return raw;
}

void Node::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    attached.node_ = this;
    components_.push_back(std::move(component));
    if (!destroyed_) {
        engine_->OnComponentAttached(attached);
    }
}

void Node::RefreshActiveInHierarchy() {
    const bool active = !destroyed_ && activeSelf_ && (parent_ == nullptr || parent_->activeInHierarchy_);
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
    auto& owners = parent_ != nullptr ? parent_->children_ : rootScene_->roots_;
    const auto it = std::find_if(owners.begin(), owners.end(),
                                 [this](const auto& owned) { return owned.get() == this; });
    assert(it != owners.end());
    std::unique_ptr<Node> self = std::move(*it);
    owners.erase(it);
    return self;
}

void Node::SetParent(Node* newParent) {
    if (newParent == parent_ || destroyed_) {
        return;
    }
    if (newParent != nullptr && (newParent == this || newParent->IsDescendantOf(*this))) {
        Log::Error("Node " + name_ + " cannot become a child of its own subtree");
        return;
    }
    if (newParent != nullptr && newParent->destroyed_) {
        Log::Error("Node " + name_ + " cannot move under a destroyed node");
        return;
    }
    Scene* scene = GetRoot().rootScene_;
    std::unique_ptr<Node> self = DetachFromOwner();
    rootScene_ = nullptr;
    parent_ = newParent;
    if (newParent != nullptr) {
        newParent->children_.push_back(std::move(self));
    } else {
        rootScene_ = scene;
        scene->roots_.push_back(std::move(self));
    }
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

void Node::Destroy() {
    if (!destroyed_) {
        engine_->QueueDestroy(*this);
    }
}

void Node::DestroyImmediate() {
    engine_->Kill(*this);
}

}  // namespace cubefly
