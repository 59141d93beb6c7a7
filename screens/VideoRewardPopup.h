// Offers five more errors for a rewarded video: the errors come only after
// the popup has finished hiding, and only for a video watched to its reward.
#pragma once

#include "screens/RewardedVideoPopup.h"

namespace cubefly {

class VideoRewardPopup final : public RewardedVideoPopup {
protected:
    void GrantReward() override;
};

}  // namespace cubefly
