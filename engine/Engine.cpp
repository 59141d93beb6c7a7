/*
 * Runs the game frame by frame and owns the active and the persistent scene, and through them the
 * node trees. Step fixes the order: pollers, input, Starts, Updates, routines, tweens,
 * destructions, a pending scene load, release of memory, drawing. Destroy and load requests wait
 * for their phase, while activation acts at once unless a batch is open. Hooks may change the tree
 * while it is walked, so the walks use weak snapshots or indexed loops and check state again after
 * a hook. Kill marks, notifies and detaches; ReleaseDead frees the memory later in the frame.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cassert>

#include "platform/Log.h"

namespace cubefly {

namespace {
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
constexpr int kNoBuildIndex = -1;

// Weak handles to the items as they are now. A walk over them is not disturbed when a hook adds or
// removes items, and an item destroyed meanwhile yields null.
template <class T>
std::vector<Weak<T>> Snapshot(const std::vector<std::unique_ptr<T>>& owned) {
    std::vector<Weak<T>> handles;
    handles.reserve(owned.size());
    for (const auto& item : owned) {
        handles.emplace_back(item.get());
    }
    return handles;
}
}  // namespace

Engine::Engine(RunContext* context)
    : context_(context),
      activeScene_(std::make_unique<Scene>(*this, "", kNoBuildIndex)),
      persistentScene_(std::make_unique<Scene>(*this, kPersistentSceneName, kNoBuildIndex)) {}

Engine::~Engine() {
    shuttingDown_ = true;
    // The active scene goes first, so its OnDisable and OnDestroy hooks can still reach the
    // persistent objects.
    for (Scene* scene : {activeScene_.get(), persistentScene_.get()}) {
        for (const auto& root : Snapshot(scene->roots_)) {
            if (Node* node = root.Get()) {
                Kill(*node);
            }
        }
    }
    tweens_.KillAll();
    // Holds raw component pointers, so it is emptied before the components are freed.
    lifecycle_.clear();
    deadComponents_.clear();
    deadNodes_.clear();
}

RunContext& Engine::Context() const {
    assert(context_ != nullptr && "this engine runs without a run context");
    return *context_;
}

// --- Frame loop ---------------------------------------------------------------

void Engine::Step(float deltaTime) {
    assert(!inFrame_ && "Engine::Step is not reentrant");
    inFrame_ = true;
    ++frameCount_;
    deltaTime_ = deltaTime;
    // Summed in double: past 16384 seconds, about 4.5 hours, neighbouring floats lie 0.002 s
    // apart, an eighth of a frame at 60 per second.
    time_ += static_cast<double>(deltaTime);

    // A poller may add or remove pollers: additions wait in their own list
    // and removals leave an empty entry until the pass is over, so that the
    // list never moves under the poller that runs (and nothing is copied).
    polling_ = true;
    for (size_t i = 0; i < pollers_.size(); ++i) {
        if (pollers_[i].first != 0) {
            pollers_[i].second();
        }
    }
    polling_ = false;
    if (pollerRemoved_) {
        std::erase_if(pollers_, [](const auto& entry) { return entry.first == 0; });
        pollerRemoved_ = false;
    }
    // Pollers added during the pass join only now and first run in the next frame.
    for (auto& added : addedPollers_) {
        pollers_.push_back(std::move(added));
    }
    addedPollers_.clear();
    input_.Dispatch();
    RunStartPhase();
    RunUpdatePhase();
    routines_.Resume(time_, frameCount_);
    tweens_.Step(deltaTime, frameCount_);
    RunDestroyPhase();
    RunSceneLoad();
    // Comes after both the destroy phase and the scene load, so what either killed stays in memory
    // for the hooks that still run, and is gone before drawing.
    ReleaseDead();
    if (renderer_ != nullptr) {
        renderer_->Render(*this);
    }
    for (size_t i = 0; i < frameEndHooks_.size(); ++i) {
        frameEndHooks_[i]();
    }
    inFrame_ = false;
}

int Engine::AddPoller(std::function<void()> poll) {
    // An entry with id 0 counts as removed, so 0 must never be handed out.
    const int id = nextPollerId_++;
    (polling_ ? addedPollers_ : pollers_).emplace_back(id, std::move(poll));
    return id;
}

void Engine::AddFrameEndHook(std::function<void()> hook) {
    frameEndHooks_.push_back(std::move(hook));
}

void Engine::RemovePoller(int id) {
    // A poller added during the current pass is still in this list, and removing it here keeps it
    // from ever running.
    std::erase_if(addedPollers_, [id](const auto& entry) { return entry.first == id; });
    if (!polling_) {
        std::erase_if(pollers_, [id](const auto& entry) { return entry.first == id; });
        return;
    }
    for (auto& entry : pollers_) {
        if (entry.first == id) {
            entry.first = 0;  // erased after the pass; its function stays until then
            pollerRemoved_ = true;
        }
    }
}

void Engine::SetScreenSize(int width, int height) {
    if (width < 1 || height < 1) {
        Log::Error("Screen size " + std::to_string(width) + "x" + std::to_string(height) +
                   " refused: both sides need at least one pixel");
        return;
    }
    screenSize_ = {width, height};
}

void Engine::RunStartPhase() {
    // Components queued while this phase runs start in the next frame.
    std::vector<Weak<Component>> queue;
    queue.swap(startQueue_);
    for (const auto& handle : queue) {
        Component* component = handle.Get();
        if (component == nullptr) {
            continue;
        }
        // Cleared before the checks, so that a component skipped below can be queued again when it
        // is next enabled.
        component->startQueued_ = false;
        if (component->started_ || !component->IsActiveAndEnabled()) {
            continue;  // queued again at its next OnEnable
        }
        // Set before the call: if Start disables and re-enables its own component, QueueStart sees
        // the flag and no second Start follows.
        component->started_ = true;
        component->Start();
    }
}

void Engine::RunUpdatePhase() {
    // Components woken during the pass have not started: they are not updated.
    const size_t count = lifecycle_.size();
    // By index, because an Update may wake components and grow the list. Within a frame, entries
    // leave it only in ReleaseDead, so positions hold and destroyed components can still be read.
    for (size_t i = 0; i < count; ++i) {
        Component* component = lifecycle_[i];
        if (component->started_ && !component->destroyed_ && component->enabled_ &&
            component->node_->activeInHierarchy_) {
            component->Update();
        }
    }
}

void Engine::RunDestroyPhase() {
    // Destructions may queue more; run until none is left.
    while (!componentDestroyQueue_.empty() || !nodeDestroyQueue_.empty()) {
        std::vector<Weak<Component>> components;
        // Swapped out first, so hooks that run inside Kill queue into a fresh list, which the
        // outer loop picks up in its next round.
        components.swap(componentDestroyQueue_);
        for (const auto& handle : components) {
            if (Component* component = handle.Get()) {
                Kill(*component);
            }
        }
        std::vector<Weak<Node>> nodes;
        nodes.swap(nodeDestroyQueue_);
        for (const auto& handle : nodes) {
            if (Node* node = handle.Get()) {
                Kill(*node);
            }
        }
    }
}

void Engine::RunSceneLoad() {
    if (!pendingLoad_) {
        return;
    }
    const int buildIndex = *pendingLoad_;
    // Cleared before the build, so that a load requested by a hook of the new scene is kept and
    // not wiped afterwards.
    pendingLoad_.reset();
    BuildScene(buildIndex);
    // Settle the new scene before it is drawn or takes input: the Starts of the
    // components the build woke (and of any other component still waiting for
    // its Start) run now, so that the frame drawn and the next frame's pointer
    // events find the scene as its managers set it up. What these Starts create
    // starts next frame; what they destroy goes now, as in the normal order; a
    // load they request stays pending until the end of the next frame, so that
    // a Start that always loads builds one scene a frame, never in a loop.
    RunStartPhase();
    RunDestroyPhase();
}

void Engine::BuildScene(int buildIndex) {
    for (const auto& root : Snapshot(activeScene_->roots_)) {
        if (Node* node = root.Get()) {
            Kill(*node);
        }
    }
    // Finishes what the old scene's last hooks queued before the new scene exists.
    RunDestroyPhase();
    // The old Scene object is kept until ReleaseDead.
    deadScenes_.push_back(std::move(activeScene_));
    const SceneEntry& entry = sceneEntries_[static_cast<size_t>(buildIndex)];
    activeScene_ = std::make_unique<Scene>(*this, entry.name, buildIndex);
    ActivationBatch batch(*this);
    entry.builder(*activeScene_);
}

void Engine::ReleaseDead() {
    // Must precede the clearing below: the filter reads destroyed_ through raw pointers to
    // components that are about to be freed.
    if (lifecycleDirty_) {
        lifecycle_.erase(std::remove_if(lifecycle_.begin(), lifecycle_.end(),
                                        [](Component* component) { return component->destroyed_; }),
                         lifecycle_.end());
        lifecycleDirty_ = false;
    }
    deadComponents_.clear();
    deadNodes_.clear();
    deadScenes_.clear();
}

void Engine::SetApplicationPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    paused_ = paused;
    // Components woken by these hooks lie beyond the count and are not told.
    const size_t count = lifecycle_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = lifecycle_[i];
        if (component->IsActiveAndEnabled()) {
            component->OnApplicationPause(paused);
        }
    }
}

// --- Scenes -------------------------------------------------------------------

int Engine::RegisterScene(std::string name, SceneBuilder builder) {
    sceneEntries_.push_back({std::move(name), std::move(builder)});
    // The build index is the position in order of registration: in the demo, Boot gets 0 and Stage
    // 1.
    return static_cast<int>(sceneEntries_.size()) - 1;
}

void Engine::LoadScene(std::string_view name) {
    for (size_t i = 0; i < sceneEntries_.size(); ++i) {
        if (sceneEntries_[i].name == name) {
            // Only noted here; Step does the load after its destroy phase. A later request in the
            // same frame replaces this one, and of two scenes with the same name the first
            // registered is taken.
            pendingLoad_ = static_cast<int>(i);
            return;
        }
    }
    Log::Error("Scene " + std::string(name) + " is not registered");
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= GetSceneCount()) {
        Log::Error("Scene build index " + std::to_string(buildIndex) + " is out of range");
        return;
    }
    pendingLoad_ = buildIndex;
}

Node* Engine::CreateNode(std::string name) {
    return CreateRootIn(*activeScene_, std::move(name));
}

Node* Engine::CreateRootIn(Scene& scene, std::string name) {
    auto node = std::make_unique<Node>(Node::Key{}, *this, &scene, std::move(name));
    Node* raw = node.get();
    scene.roots_.push_back(std::move(node));
    return raw;
}

void Engine::MarkSurviveLoads(Node& node) {
    // Scenes own roots only, so marking a node deep in a tree moves the whole tree. BuildScene
    // kills the active scene's roots and therefore passes it by.
    Node& root = node.GetRoot();
    if (root.rootScene_ == persistentScene_.get() || root.destroyed_) {
        return;
    }
    std::unique_ptr<Node> owned = root.DetachFromOwner();
    root.rootScene_ = persistentScene_.get();
    persistentScene_->roots_.push_back(std::move(owned));
}

// --- Lifecycle ----------------------------------------------------------------

void Engine::OnComponentAttached(Component& component) {
    // Done before the check for an inactive node, so receivers attached there are registered too.
    if (auto* receiver = dynamic_cast<PointerReceiver*>(&component)) {
        input_.AddReceiver(*receiver);
    }
    Node& node = *component.node_;
    if (!node.activeInHierarchy_) {
        return;  // wakes at the node's first activation
    }
    if (batchDepth_ > 0) {
        batchQueue_.emplace_back(&node);
        return;
    }
    AwakeAndEnable(component);
}

void Engine::OnBecameActive(Node& node) {
    if (batchDepth_ > 0) {
        batchQueue_.emplace_back(&node);
        return;
    }
    Activate(node);
}

void Engine::OnBecameInactive(Node& node) {
    Deactivate(node);
}

void Engine::OnEnabledChanged(Component& component) {
    // Before Awake, or under an inactive node, only the flag changes; AwakeAndEnable reads it when
    // the node becomes active.
    if (!component.awoken_ || !component.node_->activeInHierarchy_) {
        return;
    }
    if (component.enabled_) {
        if (!component.enableSent_) {
            // Set before the hook runs: if OnEnable disables its own component, the nested call
            // finds the flag set and sends the matching OnDisable.
            component.enableSent_ = true;
            QueueStart(component);
            component.OnEnable();
        }
    } else if (component.enableSent_) {
        component.enableSent_ = false;
        component.OnDisable();
    }
}

void Engine::AwakeAndEnable(Component& component) {
    // The hook may end the component's life, so the handle is asked before any member is read
    // again.
    const Weak<Component> self(&component);
    if (!component.awoken_) {
        component.awoken_ = true;
        // Updates follow this list, so they run in the order of waking. Adding the component
        // before its Awake puts it ahead of those that its Awake creates.
        lifecycle_.push_back(&component);
        component.Awake();
        // Awake may destroy the component or deactivate its node.
        if (self.Get() == nullptr || component.destroyed_ || !component.node_->activeInHierarchy_) {
            return;
        }
    }
    if (component.enabled_ && !component.enableSent_) {
        component.enableSent_ = true;
        QueueStart(component);
        component.OnEnable();
    }
}

// A component created in an Update of frame 10 gets Awake and OnEnable at once, but Start and its
// first Update in frame 11, unless a scene load at the end of frame 10 runs the Starts earlier.
// The two flags keep it from being queued or started twice.
void Engine::QueueStart(Component& component) {
    if (!component.started_ && !component.startQueued_) {
        component.startQueued_ = true;
        startQueue_.emplace_back(&component);
    }
}

void Engine::Activate(Node& node) {
    // Hooks may destroy or deactivate anything; every step re-checks.
    const Weak<Node> self(&node);
    auto alive = [&] { return self.Get() != nullptr && node.activeInHierarchy_; };
    if (!alive()) {
        return;
    }
    // A node's own components wake before its children, so a parent's Awake can rely on running
    // first.
    for (const auto& handle : Snapshot(node.components_)) {
        Component* component = handle.Get();
        if (component != nullptr && component->node_ == &node && !component->destroyed_) {
            AwakeAndEnable(*component);
        }
        if (!alive()) {
            return;
        }
    }
    for (const auto& handle : Snapshot(node.children_)) {
        Node* child = handle.Get();
        if (child != nullptr && child->parent_ == &node) {
            Activate(*child);
        }
        if (!alive()) {
            return;
        }
    }
}

// Expects activeInHierarchy_ to be cleared already. If an OnDisable makes the node active again,
// the walk stops, as going on would send OnDisable to components that have just been enabled.
void Engine::Deactivate(Node& node) {
    const Weak<Node> self(&node);
    auto inactive = [&] { return self.Get() != nullptr && !node.activeInHierarchy_; };
    for (const auto& handle : Snapshot(node.components_)) {
        Component* component = handle.Get();
        if (component == nullptr || component->node_ != &node) {
            continue;
        }
        // Outside the enabled check, because a disabled component keeps its routines until its
        // node is deactivated.
        routines_.StopAll(*component);
        if (component->enableSent_) {
            component->enableSent_ = false;
            component->OnDisable();
        }
        if (!inactive()) {
            return;
        }
    }
    for (const auto& handle : Snapshot(node.children_)) {
        Node* child = handle.Get();
        if (child != nullptr && child->parent_ == &node) {
            Deactivate(*child);
        }
        if (!inactive()) {
            return;
        }
    }
}

void Engine::EndBatch() {
    assert(batchDepth_ > 0);
    // Only the end of the outermost batch wakes anything.
    if (--batchDepth_ > 0) {
        return;
    }
    std::vector<Weak<Node>> queue;
    queue.swap(batchQueue_);
    // A node with three components attached in the batch is queued three times. The first Activate
    // wakes all three; the later ones find awoken_ and enableSent_ set and call nothing.
    for (const auto& handle : queue) {
        if (Node* node = handle.Get()) {
            Activate(*node);
        }
    }
}

void Engine::QueueDestroy(Node& node) {
    // Held weakly: if the parent is killed first, this node dies with it, the handle empties and
    // the entry is skipped.
    nodeDestroyQueue_.emplace_back(&node);
}

void Engine::QueueDestroy(Component& component) {
    componentDestroyQueue_.emplace_back(&component);
}

namespace {

// Lists parents before their children, which gives Kill its hook order, and spares its loops from
// following child lists that hooks may change.
void CollectSubtree(Node& node, std::vector<Node*>& out) {
    out.push_back(&node);
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        CollectSubtree(*node.GetChild(i), out);
    }
}

}  // namespace

void Engine::Kill(Node& node) {
    if (node.destroyed_) {
        return;
    }
    // Mark the whole subtree first so that nothing in it is woken, activated or
    // destroyed twice by the hooks below; then OnDisable for all, then OnDestroy
    // for all, both in hierarchy order; only then do handles to it empty.
    std::vector<Node*> subtree;
    CollectSubtree(node, subtree);
    for (Node* member : subtree) {
        member->destroyed_ = true;
    }
    for (Node* member : subtree) {
        // Remembered because the flag must be off before OnDisable runs, so that StartRoutine
        // refuses new routines on this node.
        const bool wasActive = member->activeInHierarchy_;
        member->activeInHierarchy_ = false;
        // By index with the size read anew, since a hook may attach components here; they are
        // reached as well.
        for (size_t i = 0; i < member->components_.size(); ++i) {
            Component& component = *member->components_[i];
            routines_.StopAll(component);
            if (wasActive && component.enableSent_) {
                component.enableSent_ = false;
                component.OnDisable();
            }
        }
    }
    for (Node* member : subtree) {
        for (size_t i = 0; i < member->components_.size(); ++i) {
            Component& component = *member->components_[i];
            if (component.destroyed_) {
                continue;
            }
            component.destroyed_ = true;
            if (component.awoken_) {
                component.OnDestroy();
            }
        }
    }
    lifecycleDirty_ = true;
    // Hooks may have added children or components; they die with the subtree.
    subtree.clear();
    CollectSubtree(node, subtree);
    for (Node* member : subtree) {
        member->destroyed_ = true;
        member->activeInHierarchy_ = false;
        // No routine can have started since the first pass: the subtree is inactive.
        for (const auto& component : member->components_) {
            component->destroyed_ = true;
            component->Unregister();
        }
        member->Unregister();
    }
    // Ownership moves to the dead list, so references held by callers further up stay valid until
    // ReleaseDead.
    deadNodes_.push_back(node.DetachFromOwner());
    node.rootScene_ = nullptr;
}

void Engine::Kill(Component& component) {
    if (component.destroyed_) {
        return;
    }
    routines_.StopAll(component);
    if (component.enableSent_) {
        component.enableSent_ = false;
        component.OnDisable();
    }
    component.destroyed_ = true;
    // Stopped a second time because OnDisable could still start routines on an active node; from
    // here on destroyed_ makes StartRoutine refuse.
    routines_.StopAll(component);
    if (component.awoken_) {
        component.OnDestroy();
    }
    lifecycleDirty_ = true;
    component.Unregister();
    auto& owned = component.node_->components_;
    const auto it = std::find_if(owned.begin(), owned.end(),
                                 [&](const auto& item) { return item.get() == &component; });
    if (it != owned.end()) {
        // Moved out before the erase, which would otherwise free a component whose own code may
        // still be running.
        deadComponents_.push_back(std::move(*it));
        owned.erase(it);
    }
}

}  // namespace cubefly
