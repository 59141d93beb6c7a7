// Touch feedback: a short vibration where the device has a motor and the
// player has not switched vibration off in the settings.
#pragma once

namespace cubefly {

class HapticUtils {
public:
    HapticUtils() = delete;

    static constexpr int BumpMilliseconds = 40;  // a cube hits its blocker
    static constexpr int WinMilliseconds = 150;  // the board is clear

    static void Vibrate(int milliseconds);
};

}  // namespace cubefly
