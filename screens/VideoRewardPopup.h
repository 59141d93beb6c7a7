// Offers five more errors for a rewarded video: the errors come only after
// the popup has finished hiding, and only for a video watched to its reward.
#pragma once

#include "ads/RewardedStatus.h"
#include "screens/UIPopup.h"

namespace cubefly {

class VideoRewardPopup final : public UIPopup {
public:
    static constexpr const char* NotAvailableNotice =
        "The video is not available now, please try it later!";

    void OnClickWatch();
    bool IsUserEarnedReward() const { return isUserEarnedReward; }

protected:
    void OnBeforeShow(const PopupParam& param) override;
    void OnAfterHide() override;

private:
    void OnRewarded(RewardedStatus status);

    bool isUserEarnedReward = false;
};

}  // namespace cubefly
