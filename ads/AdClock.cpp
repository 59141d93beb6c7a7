/*
 * Picks the clock anew on each call, so the time follows whichever run is current.
 */
#include "ads/AdClock.h"

#include "engine/RunContext.h"
#include "platform/WallClock.h"

namespace cubefly {

double AdClock::LocalNow() {
    if (RunContext::HasCurrent()) {
        return RunContext::Current().Clock().LocalSeconds();
    }
    return SystemWallClock().LocalSeconds();
}

}  // namespace cubefly
