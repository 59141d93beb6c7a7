/*
 * Holds no state: each call asks the running context for its haptics, and a refused request is
 * silently dropped.
 */
#include "game/HapticUtils.h"

#include "engine/RunContext.h"
#include "game/SettingUtils.h"

namespace cubefly {

void HapticUtils::Vibrate(int milliseconds) {
    Haptics& haptics = RunContext::Current().GetHaptics();
    if (haptics.HasVibrator() && SettingUtils::IsHapticsOn()) {
        haptics.Vibrate(milliseconds);
    }
}

}  // namespace cubefly
