#include "screens/VideoRewardPopup.h"

#include "ads/AdManager.h"
#include "game/GameManager.h"
#include "screens/UIManager.h"

namespace cubefly {

void VideoRewardPopup::OnBeforeShow(const PopupParam& param) {
    (void)param;
    isUserEarnedReward = false;
}

void VideoRewardPopup::OnClickWatch() {
    AdManager* ads = AdManager::Instance();
    if (ads == nullptr) {
        OnRewarded(RewardedStatus::AdNotAvailable);
        return;
    }
    const Weak<VideoRewardPopup> self(this);
    ads->ShowRewarded([self](RewardedStatus status) {
        if (VideoRewardPopup* popup = self.Get()) {
            popup->OnRewarded(status);
        }
    });
}

void VideoRewardPopup::OnRewarded(RewardedStatus status) {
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

void VideoRewardPopup::OnAfterHide() {
    if (isUserEarnedReward) {
        if (GameManager* game = GameManager::Instance()) {
            game->AddInvalidMoveLimit();
        }
    }
}

}  // namespace cubefly
