/*
 * Leaves the making of roots to the engine and finds them by name among those the scene owns.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"
#include "engine/Node.h"

namespace cubefly {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine_(&engine), name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() = default;

Node* Scene::CreateRoot(std::string name) {
    return engine_->CreateRootIn(*this, std::move(name));
}

Node* Scene::FindRoot(std::string_view name) const {
    for (const auto& root : roots_) {
        // A destroyed root can still be listed, so the search goes on to a live one of the same
        // name.
        if (root->GetName() == name && !root->IsDestroyed()) {
            return root.get();
        }
    }
    return nullptr;
}

}  // namespace cubefly
