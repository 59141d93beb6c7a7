/*
 * Reads the system clock as fractional seconds and derives local time by adding the zone offset in
 * force at that moment.
 */
#include "platform/WallClock.h"

#include <chrono>
#include <ctime>

namespace cubefly {

double SystemWallClock::UtcSeconds() const {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(now).count();
}

double SystemWallClock::LocalSeconds() const {
    const double utc = UtcSeconds();
    // Whole seconds serve only to look up the offset; the fraction stays in utc. With an offset of
    // 3600, 1000.25 becomes 4600.25.
    const std::time_t whole = static_cast<std::time_t>(utc);
    std::tm local{};
    localtime_r(&whole, &local);
    return utc + static_cast<double>(local.tm_gmtoff);
}

}  // namespace cubefly
