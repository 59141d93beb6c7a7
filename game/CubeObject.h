// One cube of the board and its tap rule: a tapped cube looks along its arrow
// (its forward axis); with an uncompleted cube in the way it bumps against it
// and costs an error, otherwise it flies out of the block and counts as done.
#pragma once

#include "engine/Component.h"
#include "engine/tween/Sequence.h"

namespace cubefly {

class CubeObject final : public Component {
public:
    static constexpr float RayLength = 100.0f;
    static constexpr float BumpGap = 0.9f;    // stop short of the blocker's centre
    static constexpr float BumpSpeed = 5.0f;  // units per second, each way
    static constexpr float FlightDistance = 10.0f;
    static constexpr float FlightSpeed = 10.0f;  // units per second
    static constexpr const char* BumpSound = "bad";
    static constexpr float BumpVolume = 0.8f;
    static constexpr const char* FreeSound = "click";
    static constexpr float FreeVolume = 0.7f;

    // The tap rule; does nothing once the cube is completed.
    void OnTouch();
    bool IsCompleted() const { return isCompleted; }
    // Whether a tap now would send the cube flying: the tap rule's own test,
    // with nothing done (the hint asks it).
    bool CanFlyOut() const;

    // The running bump, for tests and the tutorial's hand (empty when none).
    const Sequence& GetBump() const { return bump_; }

private:
    // The uncompleted cube that stands in the way of the arrow, or null.
    Node* FindBlocker() const;
    void Bump(const Node& blocker);
    void Fly();

    bool isCompleted = false;
    Sequence bump_;
};

}  // namespace cubefly
