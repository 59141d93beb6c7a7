// The ads SDK as the game sees it: start-up options, the request
// configuration, initialisation with its adapter status map, banner views
// and the loads of the full-screen formats. Answers and ad events come on the
// frame thread, from the implementation's poll. The host installs the SDK of
// the run; without one, a null SDK refuses every request with an error.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdObjects.h"
#include "platform/ads/AdTypes.h"

namespace cubefly {

class AdsSdk {
public:
    using InitCompletion = std::function<void(std::optional<InitializationStatus> status)>;

    virtual ~AdsSdk() = default;

    // Pause the app while a full-screen ad is on screen (honoured on iOS).
    virtual void SetAppPauseOnFullScreenAd(bool pause) = 0;
    // Raise ad events on the frame (main) thread.
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    virtual void SetRequestConfiguration(const RequestConfiguration& configuration) = 0;
    virtual RequestConfiguration GetRequestConfiguration() const = 0;

    // Starts the SDK; the completion has no status when it failed.
    virtual void Initialize(InitCompletion completion) = 0;

    // The anchored adaptive banner size for the current orientation at a width
    // in pixels (AdSize::kFullWidth: the screen's).
    virtual AdSize GetCurrentOrientationAnchoredAdaptiveBannerSize(int width) const = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                         AdPosition position) = 0;

    virtual void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                                    AdLoadCallback<InterstitialAd> callback) = 0;
    virtual void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                                AdLoadCallback<RewardedAd> callback) = 0;
    virtual void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                               AdLoadCallback<AppOpenAd> callback) = 0;

    // Answers like a device without the SDK: nothing loads, nothing initialises.
    static std::unique_ptr<AdsSdk> MakeUnavailable();
};

}  // namespace cubefly
