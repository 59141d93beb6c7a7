/*
 * One flag carries the video's outcome across the hide: it is cleared before a show, set when the
 * reward is earned and read once the popup has hidden.
 */
#include "screens/RewardedVideoPopup.h"

#include "ads/AdManager.h"
#include "screens/UIManager.h"

namespace cubefly {

void RewardedVideoPopup::OnBeforeShow(const PopupParam& param) {
    (void)param;
    // The same popup can be shown again; a flag left set would grant the reward on a plain close.
    isUserEarnedReward = false;
}

void RewardedVideoPopup::OnClickWatch() {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        OnRewarded(RewardedStatus::AdNotAvailable);
        return;
    }
    // The answer may come after the popup is destroyed, so the callback holds it weakly and then
    // does nothing.
    const Weak<RewardedVideoPopup> self(this);
    ads->ShowRewarded([self](RewardedStatus status) {
        if (RewardedVideoPopup* popup = self.Get()) {
            popup->OnRewarded(status);
        }
    });
}

void RewardedVideoPopup::OnRewarded(RewardedStatus status) {
    switch (status) {
        case RewardedStatus::UserEarnedReward:
            isUserEarnedReward = true;
            Hide();
            break;
        case RewardedStatus::AdNotAvailable:
            if (UIManager* ui = UIManager::Instance()) {
                ui->ShowNotify(NotAvailableNotice, {});
            }
            break;
        case RewardedStatus::UserCancel:
            break;
    }
}

void RewardedVideoPopup::OnAfterHide() {
    if (isUserEarnedReward) {
        GrantReward();
    }
}

}  // namespace cubefly
