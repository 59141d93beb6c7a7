// A component: behaviour attached to one node. The engine calls its hooks:
//   Awake      once, when it is first active in the hierarchy (a component under
//              an inactive node waits for its node's first activation);
//   OnEnable   after Awake and at every re-activation or re-enabling;
//   Start      once, in the frame step before its first Update;
//   Update     every frame while it is active and enabled;
//   OnDisable  when it is disabled, deactivated or destroyed while enabled;
//   OnDestroy  when it is destroyed, if Awake had run;
//   OnApplicationPause(true/false) when the app goes to the background or returns.
#pragma once

#include <cstdint>

#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Weak.h"

namespace cubefly {

class Engine;
class Node;

class Component : public Object {
public:
    ~Component() override = default;

    Node& GetNode() const { return *node_; }
    Engine& GetEngine() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its node is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Destroyed (or being destroyed); the memory is still valid until the frame ends.
    bool IsDestroyed() const { return destroyed_; }

    // Routines run on this component and end with it (destroyed, or its node
    // deactivated; a merely disabled component keeps them). Starting needs an
    // active node: on an inactive one nothing starts and an error is logged.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Destroys this component at the end of the frame.
    void Destroy();

    // Game time and frame delta time of the engine, for convenience.
    float DeltaTime() const;
    double Time() const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class Engine;
    friend class Node;
    friend class RoutineScheduler;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableSent_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
    uint32_t routineCount_ = 0;
};

}  // namespace cubefly
