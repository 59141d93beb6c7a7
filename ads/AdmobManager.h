// The ad network adapter: orders start-up (SDK options, the content rating
// while under store review, consent, one guarded initialisation of the ads
// SDK), creates the four formats on its own node when asked and forwards to
// them (the full-screen ones share one screen: one of their ads at a time),
// and shows an app-open ad on return to the foreground when no full-screen ad
// has been shown for 3 minutes.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "ads/IAdNetwork.h"
#include "engine/Component.h"
#include "engine/Weak.h"

namespace cubefly {

class AdmobAppOpenAd;
class AdmobBanner;
class AdmobInterstitial;
class AdmobRewarded;
class FullScreenAdSlot;

class AdmobManager final : public Component, public IAdNetwork {
public:
    static constexpr const char* kSetRatingLog = "Set MaxAdContentRating.PG";
    static constexpr const char* kGatheringConsentLog = "Google Mobile Ads gathering consent.";
    static constexpr const char* kGatherConsentErrorLog = "Failed to gather consent with error: ";
    static constexpr const char* kConsentUpdatedLog = "Google Mobile Ads consent updated: ";
    static constexpr const char* kGatheringLog = "Gathering consent.";
    static constexpr const char* kUpdateErrorLog = "ConsentInformation.Update error: ";
    static constexpr const char* kFormErrorLog =
        "ConsentForm.LoadAndShowConsentFormIfRequired error: ";
    static constexpr const char* kInitializingLog = "Google Mobile Ads Initializing.";
    static constexpr const char* kInitFailedLog = "Google Mobile Ads initialization failed.";
    static constexpr const char* kAdapterLog = "Adapter {0} is {1}";
    static constexpr const char* kInitCompleteLog = "Google Mobile Ads initialization complete.";
    static constexpr const char* kForegroundLog = "Show app open ad on foreground";
    // The pause after a full-screen ad before an app-open ad may show, in seconds.
    static constexpr double kForegroundAdPause = 3.0 * 60.0;

    // --- Settings of the scene ----------------------------------------------------
    std::string androidBannerId;
    std::string androidInterstitialId;
    std::string androidRewardedId;
    std::string androidAppOpenAdId;
    std::string iOSBannerId;
    std::string iOSInterstitialId;
    std::string iOSRewardedId;
    std::string iOSAppOpenAdId;
    std::string amazonBannerId;
    std::string amazonInterstitialId;
    std::string amazonRewardedId;
    std::string amazonAppOpenAdId;

    AdmobManager();

    const std::string& bannerUnitId() const { return androidBannerId; }
    const std::string& interstitialUnitId() const { return androidInterstitialId; }
    const std::string& rewardedUnitId() const { return androidRewardedId; }
    const std::string& appOpenAdUnitId() const { return androidAppOpenAdId; }

    // --- IAdNetwork -----------------------------------------------------------------
    void Init(bool isInReview) override;
    void OnInitCompleted(Action callback) override { initCompletedCallback = std::move(callback); }
    void InitBanner() override;
    void LoadBanner() override;
    void ShowBanner() override;
    bool IsInterstitialAvailable() override;
    bool IsRewardedAvailable() override;
    void InitInterstitial() override;
    void LoadInterstitial() override;
    void InitRewarded() override;
    void LoadRewarded() override;
    void InitAppOpenAd() override;
    void LoadAppOpenAd() override;
    void ShowAppOpenAdIfAvailable() override;
    void ShowInterstitial() override;
    void OnInterstitialClosed(Action callback) override;
    void ShowRewarded() override;
    void OnUserEarnedReward(Action callback) override;
    void OnRewardedClosed(Action callback) override;

    // The formats created so far (null before their Init…).
    AdmobBanner* GetBanner() const;
    AdmobInterstitial* GetInterstitial() const;
    AdmobRewarded* GetRewarded() const;
    AdmobAppOpenAd* GetAppOpenAd() const;
    double GetLastShowFullScreenAd() const { return lastShowFullScreenAd; }
    // The state of the ads SDK's initialisation this run: none, under way (false), done (true).
    static std::optional<bool> GetInitializationState() { return _isInitialized; }
    // A new run of the app (the process-wide state starts over).
    static void ResetRunState() { _isInitialized.reset(); }

protected:
    void OnApplicationPause(bool paused) override;

private:
    bool CanRequestAds() const;
    void InitializeGoogleMobileAds();
    void InitializeGoogleMobileAdsConsent();
    void GatherConsent(ActionT<std::optional<std::string>> onComplete);
    void OnBeforeShowAd();
    Action BeforeShowHook();

    static inline std::optional<bool> _isInitialized;
    Action initCompletedCallback;
    Weak<AdmobBanner> admobBanner;
    Weak<AdmobInterstitial> admobInterstitial;
    Weak<AdmobRewarded> admobRewarded;
    Weak<AdmobAppOpenAd> admobAppOpenAd;
    double lastShowFullScreenAd;
    // Shared by the full-screen formats, so that one of their ads shows at a time.
    std::shared_ptr<FullScreenAdSlot> fullScreenSlot;
};

}  // namespace cubefly
