// Offers one more hint for a rewarded video, once the attempt's free hint is
// used: the hint is shown only after the popup has finished hiding, and only
// for a video watched to its reward.
#pragma once

#include "screens/RewardedVideoPopup.h"

namespace cubefly {

class HintVideoPopup final : public RewardedVideoPopup {
protected:
    void GrantReward() override;
};

}  // namespace cubefly
