// A scene: a named set of root nodes, built by its registered builder when it
// is loaded and destroyed when another scene is loaded. Nodes marked to survive
// loads move to the engine's persistent scene.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace cubefly {

class Engine;
class Node;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name_; }
    int GetBuildIndex() const { return buildIndex_; }
    Engine& GetEngine() const { return *engine_; }

    Node* CreateRoot(std::string name);
    size_t GetRootCount() const { return roots_.size(); }
    Node* GetRoot(size_t index) const { return roots_[index].get(); }
    Node* FindRoot(std::string_view name) const;

private:
    friend class Engine;
    friend class Node;

    Engine* engine_;
    std::string name_;
    int buildIndex_;
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace cubefly
