// The ad objects of the ads SDK: a banner view on screen, and the loaded
// full-screen ads (interstitial, rewarded, app-open). Each raises its events
// on the frame thread, from the SDK's poll. The SDK keeps an ad that has
// pending events alive; the owner destroys it through Destroy when done.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace cubefly {

class BannerView {
public:
    virtual ~BannerView() = default;

    AdEvent<> OnBannerAdLoaded;
    AdEvent<AdError> OnBannerAdLoadFailed;
    AdEvent<AdValue> OnAdPaid;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Removes the view from the screen; it raises nothing afterwards.
    virtual void Destroy() = 0;
    virtual AdSize GetSize() const = 0;
    virtual AdPosition GetPosition() const = 0;
    virtual const std::string& GetAdUnitId() const = 0;
};

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    AdEvent<AdValue> OnAdPaid;
    AdEvent<> OnAdImpressionRecorded;
    AdEvent<> OnAdClicked;
    AdEvent<> OnAdFullScreenContentOpened;
    AdEvent<> OnAdFullScreenContentClosed;
    // The error may be missing when the SDK gives none.
    AdEvent<std::optional<AdError>> OnAdFullScreenContentFailed;

    // Loaded, not shown yet, not destroyed.
    virtual bool CanShowAd() const = 0;
    // Releases the ad; it raises nothing afterwards.
    virtual void Destroy() = 0;
    virtual const std::string& GetAdUnitId() const = 0;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    using RewardHandler = std::function<void(const AdReward&)>;
    // The handler hears the reward once the user has earned it.
    virtual void Show(RewardHandler onUserEarnedReward) = 0;
    virtual AdReward GetRewardItem() const = 0;
};

class AppOpenAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

// The answer to a load: an ad, or an error (a faulty SDK might give neither).
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

}  // namespace cubefly
