// The browser's vibration call as the game's vibration motor: there on a
// phone's browser that has navigator.vibrate, absent on desktop browsers.
#pragma once

#include "platform/Haptics.h"

namespace cubefly {

class WebHaptics final : public Haptics {
public:
    // Asks the page once whether it is used by touch and can vibrate.
    WebHaptics();

    bool HasVibrator() const override { return available_; }
    void Vibrate(int milliseconds) override;

private:
    bool available_ = false;
};

}  // namespace cubefly
