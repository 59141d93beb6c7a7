// Base of the popups that offer a reward for a rewarded video: the watch
// button asks the ad manager for the video; a video watched to its reward
// hides the popup, and the reward is granted only after the popup has
// finished hiding. A video that is not available gives the notice and the
// popup stays; a cancelled one changes nothing.
#pragma once

#include "ads/RewardedStatus.h"
#include "screens/UIPopup.h"

namespace cubefly {

class RewardedVideoPopup : public UIPopup {
public:
    static constexpr const char* NotAvailableNotice =
        "The video is not available now, please try it later!";

    void OnClickWatch();
    bool IsUserEarnedReward() const { return isUserEarnedReward; }

protected:
    RewardedVideoPopup() = default;

    // Overrides call the base first.
    void OnBeforeShow(const PopupParam& param) override;
    void OnAfterHide() override;
    // The reward, after the popup has hidden.
    virtual void GrantReward() = 0;

private:
    void OnRewarded(RewardedStatus status);

    bool isUserEarnedReward = false;
};

}  // namespace cubefly
