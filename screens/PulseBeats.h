// A call to action's pulse that beats a few times each time its node is shown
// and then rests at its rest scale: the player's eye is drawn when the button
// appears, and a screen left alone stops changing, so it costs no frames.
#pragma once

#include "engine/Component.h"

namespace cubefly {

class SinePulse;

class PulseBeats final : public Component {
public:
    // Settings of the scene.
    SinePulse* pulse = nullptr;  // on the same node, not started on awake
    int beats = 3;               // whole cycles after each show

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool showing_ = false;  // shown since the last update
    float left_ = 0.0f;     // seconds of beating before the stop is asked
};

}  // namespace cubefly
