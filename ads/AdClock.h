// The device's local wall clock, as the ad formats read it: the run's clock
// (a manual one in tests), else the system's.
#pragma once

namespace cubefly {

class AdClock {
public:
    AdClock() = delete;

    // Seconds on the local clock.
    static double LocalNow();
};

}  // namespace cubefly
