/*
 * Shows the rewarded ad with a reward handler, and passes the reward and the close to two separate
 * callbacks, either of which may be unset. A close by itself therefore says nothing about a
 * reward.
 */
#include "ads/AdmobRewarded.h"

#include <fmt/format.h>

#include "app/ActionUtils.h"
#include "engine/Weak.h"
#include "platform/Log.h"

namespace cubefly {

const FullScreenFormatTexts AdmobRewarded::kTexts{
    "Destroying rewarded ad.",
    "Loading rewarded ad.",
    "Rewarded ad failed to load an ad with error : ",
    "Unexpected error: Rewarded load event fired with null ad and null error.",
    "Rewarded ad loaded",
    "Showing rewarded ad.",
    "Rewarded ad is not ready yet.",
    "Rewarded ad full screen content opened.",
    "Rewarded ad full screen content closed.",
    "Rewarded ad failed to open full screen content with error : ",
    "Rewarded ad is not shown: another full-screen ad is on screen.",
};

// The SDK reports the reward later through this handler, by which time the component may be gone;
// the weak handle then drops the reward instead of touching freed memory.
void AdmobRewarded::ShowLoaded(RewardedAd& loaded) {
    const Weak<AdmobRewarded> self(this);
    loaded.Show([self](const AdReward& reward) {
        if (AdmobRewarded* rewarded = self.Get()) {
            rewarded->OnReward(reward);
        }
    });
}

void AdmobRewarded::OnReward(const AdReward& reward) {
    Log::Info(fmt::format(kRewardLog, reward.amount, reward.type));
    ActionUtils::Execute(userEarnedRewardCallback);
}

void AdmobRewarded::OnClosed() {
    ActionUtils::Execute(rewardedClosedCallback);
}

}  // namespace cubefly
