// An ad network adapter, as the ad policy uses it: start-up with consent,
// the four formats, their availability and the callbacks of their closes and
// rewards. Each callback registration holds one callback; a later one replaces it.
#pragma once

#include "engine/Action.h"

namespace cubefly {

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;

    virtual void Init(bool isInReview) = 0;
    virtual void OnInitCompleted(Action callback) = 0;
    virtual void InitBanner() = 0;
    virtual void LoadBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual bool IsInterstitialAvailable() = 0;
    virtual bool IsRewardedAvailable() = 0;
    virtual void InitInterstitial() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void InitRewarded() = 0;
    virtual void LoadRewarded() = 0;
    virtual void InitAppOpenAd() = 0;
    virtual void LoadAppOpenAd() = 0;
    virtual void ShowAppOpenAdIfAvailable() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void OnInterstitialClosed(Action callback) = 0;
    virtual void ShowRewarded() = 0;
    virtual void OnUserEarnedReward(Action callback) = 0;
    virtual void OnRewardedClosed(Action callback) = 0;
};

}  // namespace cubefly
