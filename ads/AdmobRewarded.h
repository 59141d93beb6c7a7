// The rewarded format: one loaded rewarded ad at most; the reward it grants
// and its close go to the callbacks of the ad policy.
#pragma once

#include "ads/AdmobFullScreenFormat.h"

namespace cubefly {

class AdmobRewarded final : public AdmobFullScreenFormat<RewardedAd> {
public:
    static const FullScreenFormatTexts kTexts;
    static constexpr const char* kRewardLog = "Rewarded ad granted a reward: {0} {1}";

    AdmobRewarded() : AdmobFullScreenFormat(kTexts) {}

    bool IsRewardedAvailable() const { return HasShowableAd(); }
    void OnUserEarnedReward(Action callback) { userEarnedRewardCallback = std::move(callback); }
    void OnRewardedClosed(Action callback) { rewardedClosedCallback = std::move(callback); }
    using AdmobFullScreenFormat::DestroyAd;

protected:
    void ShowLoaded(RewardedAd& loaded) override;
    void OnClosed() override;

private:
    void OnReward(const AdReward& reward);

    Action userEarnedRewardCallback;
    Action rewardedClosedCallback;
};

}  // namespace cubefly
