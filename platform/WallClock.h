// The wall clock of the device: UTC and local time as Unix seconds. Game time
// comes from the frame loop; this clock is only for timestamps that must
// survive a restart (cache entries, "minutes since the last ad").
#pragma once

#include <cstdint>

namespace cubefly {

class WallClock {
public:
    virtual ~WallClock() = default;

    // Seconds since 1970-01-01 00:00:00 UTC, with the fraction.
    virtual double UtcSeconds() const = 0;
    // The same moment on the device's local clock (UTC plus the zone's offset).
    virtual double LocalSeconds() const = 0;
};

// The operating system's clock.
class SystemWallClock final : public WallClock {
public:
    double UtcSeconds() const override;
    double LocalSeconds() const override;
};

// A clock that only moves when told to, for tests and scripted runs; it may be
// set back, as a user may set the device's clock back.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(double utcSeconds = 0.0, int64_t utcOffsetSeconds = 0)
        : utc_(utcSeconds), offset_(utcOffsetSeconds) {}

    double UtcSeconds() const override { return utc_; }
    double LocalSeconds() const override { return utc_ + static_cast<double>(offset_); }

    void Set(double utcSeconds) { utc_ = utcSeconds; }
    void Advance(double seconds) { utc_ += seconds; }
    void SetUtcOffset(int64_t seconds) { offset_ = seconds; }

private:
    double utc_;
    int64_t offset_;
};

}  // namespace cubefly
