// The breathing pulse shared by SineScale and UISineScale: the node's scale
// swings by `half` around its rest scale along a sine, one cycle per
// 2π / angleSpeed seconds. A stop waits for the end of the running cycle,
// leaves exactly the rest scale and then runs the stop callback.
#pragma once

#include <glm/vec3.hpp>

#include "engine/Action.h"
#include "engine/Component.h"

namespace cubefly {

class Node;

class SinePulse : public Component {
public:
    static constexpr float twoPI = 6.2831855f;

    // Settings of the scene.
    float angleSpeed = twoPI;  // radians per second
    float half = 0.1f;         // relative amplitude
    bool startOnAwake = false;

    // Starts from phase 0 (and forgets a stop asked for).
    void StartEffect();
    // Stops at the end of the current cycle, then runs `callback` (may be empty).
    void StopEffect(Action callback);

    bool IsStarting() const { return isStarting_; }
    bool IsWaitStop() const { return isWaitStop_; }
    float GetAngle() const { return angle_; }
    const glm::vec3& GetOriginScale() const { return originScale_; }

protected:
    SinePulse() = default;

    void Start() override;
    void Update() override;
    // Runs first in Start (UISineScale checks that its node is a UI node).
    virtual void OnAwakePulse() {}

private:
    float angle_ = 0.0f;
    Node* rectTransform_ = nullptr;
    glm::vec3 originScale_{1.0f};
    bool isStarting_ = false;
    bool isWaitStop_ = false;
    Action stopCallback_;
};

}  // namespace cubefly
