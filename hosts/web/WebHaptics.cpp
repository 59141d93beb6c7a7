/*
 * Passes vibration requests to the page, dropping those of zero or negative length and all of them
 * where vibration is unavailable.
 */
#include "hosts/web/WebHaptics.h"

extern "C" {
int cubefly_haptics_available();  // hosts/web/WebHaptics.js
void cubefly_haptics_vibrate(int milliseconds);
}

namespace cubefly {

WebHaptics::WebHaptics() : available_(cubefly_haptics_available() != 0) {}

void WebHaptics::Vibrate(int milliseconds) {
    if (available_ && milliseconds > 0) {
        cubefly_haptics_vibrate(milliseconds);
    }
}

}  // namespace cubefly
