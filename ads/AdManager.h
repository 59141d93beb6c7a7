// The one door through which the game asks for ads: which formats are on,
// the minimum interval between two interstitials, and the outcome of a
// rewarded ad for the screen that asked. It knows no network: everything goes
// through the IAdNetwork adapter on its own node.
#pragma once

#include "ads/RewardedStatus.h"
#include "app/DontDestroyMonoSingleon.h"
#include "engine/Action.h"
#include "engine/Weak.h"

namespace cubefly {

class IAdNetwork;

class AdManager final : public DontDestroyMonoSingleon<AdManager> {
public:
    static constexpr const char* kSkipInterstitialLog = "Skip show interstitial by interval";
    static constexpr const char* kNoAdNetworkLog =
        "AdManager needs an ad network component on its node; no ads this run";

    // --- Settings of the scene ----------------------------------------------------
    bool enableBanner = true;
    bool enableInterstitial = true;
    bool enableRewarded = false;
    bool enableAppOpenAd = false;
    float delayShowInterstitial = 180.0f;

    void Init(bool isInReview);
    void ShowBanner();
    void ShowInterstitial();
    void ShowRewarded(ActionT<RewardedStatus> callback);
    bool IsRewardedAvailable();
    void ShowAppOpenAdIfAvailable();

    // The adapter on this node (looked up until found); null without one (logged).
    IAdNetwork* adNetwork();
    float GetRemainingDelayShowInterstitial() const { return remainingDelayShowInterstitial; }

protected:
    void Update() override;

private:
    void OnInitCompleted();
    void OnUserEarnedReward() { isUserEarnedReward = true; }
    void OnRewardedClosed();

    Weak<Component> _adNetwork;
    float remainingDelayShowInterstitial = 0.0f;
    bool isUserEarnedReward = false;
    ActionT<RewardedStatus> rewardedCallback;
    bool missingNetworkLogged_ = false;
};

}  // namespace cubefly
