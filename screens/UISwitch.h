// The animated on/off switch: a knob on a track, the knob's x and the
// track's colour showing the state. A press (OnClick, wired to the switch's
// button) flips the state at once, animates for 0.15 s and then tells the
// owner through onChange; presses during the animation are dropped.
// SetStatus changes the state instantly and silently.
#pragma once

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Component.h"

namespace cubefly {

class Image;

class UISwitch final : public Component {
public:
    static constexpr float ToggleDuration = 0.15f;
    static constexpr float KnobOnX = 50.0f;
    static constexpr float KnobOffX = -50.0f;

    ActionT<bool> onChange;  // the new state, once the animation has ended
    // Set in the scene.
    Image* border = nullptr;  // the track
    Image* circle = nullptr;  // the knob
    Color colorOn{1.0f, 1.0f, 1.0f, 1.0f};
    Color colorOff{0.6f, 0.6f, 0.6f, 1.0f};

    void SetStatus(bool isOn);
    void OnClick();

    bool IsOn() const { return isOn_; }
    bool IsTweening() const { return isTweening_; }

protected:
    void Start() override { UpdateCurrentStatus(); }

private:
    void UpdateCurrentStatus();
    float GetTargetX() const { return isOn_ ? KnobOnX : KnobOffX; }
    const Color& GetTargetColor() const { return isOn_ ? colorOn : colorOff; }

    bool isOn_ = false;
    bool isTweening_ = false;
};

}  // namespace cubefly
