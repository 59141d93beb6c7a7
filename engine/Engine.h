// The engine: owns the scenes and their nodes, runs the component lifecycle
// and the frame loop. One frame step (Step) runs, in this order:
//   1. advance the clock by the frame's delta time, and poll the platform
//      services (HTTP, SDK answers);
//   2. deliver the queued pointer events (UI targets first, then the
//      full-screen receiver behind them);
//   3. Start for components that have not started yet;
//   4. Update for every active and enabled component;
//   5. resume the routines whose wait is over;
//   6. advance the tweens;
//   7. carry out the deferred destructions, then a pending scene load, and
//      settle the loaded scene: Start for the components waiting for it (all
//      that the load woke among them), then the destructions those Starts
//      queued; a scene is never drawn, and never takes pointer events, before
//      its components have started;
//   8. release the memory of everything destroyed during the frame;
//   9. render, if the host has set a renderer;
//  10. the frame-end hooks (the preferences store's commit).
// The desktop loop, the browser's main loop and the headless driver all call
// Step; nothing else reads a clock.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/RoutineScheduler.h"
#include "engine/Scene.h"
#include "engine/Weak.h"
#include "engine/input/PointerInput.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/tween/TweenManager.h"

namespace cubefly {

using SceneBuilder = std::function<void(Scene&)>;

class RunContext;

class Engine {
public:
    // The run's context (not owned) is what components reach the platform
    // services, SDKs and sprites through; an engine without one (engine-level
    // tests) runs everything that needs none.
    explicit Engine(RunContext* context = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    RunContext& Context() const;
    bool HasContext() const { return context_ != nullptr; }

    // --- Frame loop -------------------------------------------------------
    void Step(float deltaTime);
    double Time() const { return time_; }           // game time in seconds
    float DeltaTime() const { return deltaTime_; }  // of the current frame
    uint64_t FrameCount() const { return frameCount_; }
    bool IsInFrame() const { return inFrame_; }

    // The app went to the background (true) or came back (false): every active
    // and enabled component hears OnApplicationPause once per change.
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return paused_; }

    // --- Scenes -----------------------------------------------------------
    // Registers a scene; build indices follow the order of registration.
    int RegisterScene(std::string name, SceneBuilder builder);
    // Requests a load, carried out at the end of the current frame (or of the
    // next one when no frame is running): the active scene's nodes are destroyed
    // first, except those marked to survive loads, then the new scene is built
    // and started. A request made while a loaded scene builds or starts is
    // carried out at the end of the next frame. An unknown scene is logged and
    // ignored; the last request of a frame wins.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Whether a load was requested and not carried out yet.
    bool IsSceneLoadPending() const { return pendingLoad_.has_value(); }
    Scene& GetActiveScene() { return *activeScene_; }
    Scene& GetPersistentScene() { return *persistentScene_; }
    int GetSceneCount() const { return static_cast<int>(sceneEntries_.size()); }

    // A root node in the active scene.
    Node* CreateNode(std::string name);
    // The node's whole tree (from its root) survives scene loads from now on.
    void MarkSurviveLoads(Node& node);

    // --- Building ---------------------------------------------------------
    // While a batch is open, adding components and activating nodes defer
    // Awake/OnEnable until the outermost batch closes, so that a builder can
    // create and wire a whole tree before any of it wakes up (scene builds use
    // one; use one to instantiate a template at run time).
    class ActivationBatch {
    public:
        explicit ActivationBatch(Engine& engine) : engine_(engine) { ++engine_.batchDepth_; }
        ~ActivationBatch() { engine_.EndBatch(); }
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;

    private:
        Engine& engine_;
    };

    RoutineScheduler& Routines() { return routines_; }
    TweenManager& Tweens() { return tweens_; }
    PhysicsWorld& Physics() { return physics_; }
    // The host queues pointer events here.
    PointerInput& Input() { return input_; }

    // --- Host -------------------------------------------------------------
    static constexpr glm::ivec2 kDefaultScreenSize{540, 960};
    // The size of the screen (window, canvas) in pixels, set by the host at
    // start and on every resize; cameras take their aspect ratio from it.
    // Sizes below one pixel are refused with an error in the log.
    void SetScreenSize(int width, int height);
    glm::ivec2 GetScreenSize() const { return screenSize_; }
    // Not owned; null (the default) renders nothing.
    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }

    // Platform services that complete work in frame steps (HTTP, the analytics
    // SDK's answers) are polled first thing in every frame, on the frame thread.
    // The returned id removes the poller again. A poller added while polling
    // first runs in the next frame; one removed while polling runs no more.
    int AddPoller(std::function<void()> poll);
    void RemovePoller(int id);
    // Run last in every frame, after it is drawn (the preferences store
    // commits the frame's changes here), in the order they were added.
    void AddFrameEndHook(std::function<void()> hook);

private:
    friend class Node;
    friend class Component;
    friend class Scene;

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };

    Node* CreateRootIn(Scene& scene, std::string name);

    // Lifecycle, called by nodes and components.
    void OnComponentAttached(Component& component);
    void OnBecameActive(Node& node);
    void OnBecameInactive(Node& node);
    void OnEnabledChanged(Component& component);
    void QueueDestroy(Node& node);
    void QueueDestroy(Component& component);
    void Kill(Node& node);
    void Kill(Component& component);

    void AwakeAndEnable(Component& component);
    void Activate(Node& node);
    void Deactivate(Node& node);
    void QueueStart(Component& component);
    void EndBatch();

    void RunStartPhase();
    void RunUpdatePhase();
    void RunDestroyPhase();
    void RunSceneLoad();
    void ReleaseDead();
    void BuildScene(int buildIndex);

    RunContext* context_ = nullptr;
    std::vector<SceneEntry> sceneEntries_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::optional<int> pendingLoad_;

    std::vector<Component*> lifecycle_;  // awoken components, in order of waking
    bool lifecycleDirty_ = false;
    std::vector<Weak<Component>> startQueue_;
    std::vector<Weak<Node>> nodeDestroyQueue_;
    std::vector<Weak<Component>> componentDestroyQueue_;
    std::vector<Weak<Node>> batchQueue_;
    int batchDepth_ = 0;

    // Dead objects whose memory is released at the end of the frame.
    std::vector<std::unique_ptr<Node>> deadNodes_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
    std::vector<std::unique_ptr<Scene>> deadScenes_;

    RoutineScheduler routines_;
    TweenManager tweens_{*this};
    PhysicsWorld physics_;
    PointerInput input_;
    Renderer* renderer_ = nullptr;
    std::vector<std::pair<int, std::function<void()>>> pollers_;  // id 0: removed
    std::vector<std::pair<int, std::function<void()>>> addedPollers_;
    std::vector<std::function<void()>> frameEndHooks_;
    bool polling_ = false;
    bool pollerRemoved_ = false;
    int nextPollerId_ = 1;
    glm::ivec2 screenSize_ = kDefaultScreenSize;
    double time_ = 0.0;
    float deltaTime_ = 0.0f;
    uint64_t frameCount_ = 0;
    bool inFrame_ = false;
    bool paused_ = false;
    bool shuttingDown_ = false;
};

}  // namespace cubefly
