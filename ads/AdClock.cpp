#include "ads/AdClock.h"

#include "platform/PlatformServices.h"
#include "platform/WallClock.h"

namespace cubefly {

double AdClock::LocalNow() {
    if (PlatformServices::HasCurrent()) {
        return PlatformServices::Current().Clock().LocalSeconds();
    }
    return SystemWallClock().LocalSeconds();
}

}  // namespace cubefly
