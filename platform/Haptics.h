// The device's vibration motor: short vibrations the game asks for as touch
// feedback. A device without one (the desktop) answers that it has none and
// ignores every request; a phone's browser vibrates through the page.
#pragma once

namespace cubefly {

class Haptics {
public:
    virtual ~Haptics() = default;

    // False where nothing can vibrate; requests are then dropped.
    virtual bool HasVibrator() const = 0;
    // One vibration of that many milliseconds, without waiting for it; a
    // request while one runs replaces it.
    virtual void Vibrate(int milliseconds) = 0;
};

// No vibration motor at all.
class NoHaptics final : public Haptics {
public:
    bool HasVibrator() const override { return false; }
    void Vibrate(int) override {}
};

}  // namespace cubefly
