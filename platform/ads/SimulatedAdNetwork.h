// The shipped ads and consent SDK: a simulated ad network. Its behaviour is
// set by the scene (fill rate, load latency, load and show errors, whether
// the user's region needs consent, the rewarded ad's countdown and reward);
// its ads appear through the game's presenter (a banner strip, full-screen
// overlays, a consent dialog). Every answer and event is raised from Poll, on
// the frame thread, in the order it happened. The consent status is kept in
// a file of the data directory, so a returning user is not asked again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/RandomGenerator.h"
#include "platform/ads/AdPresenter.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/ConsentSdk.h"

namespace cubefly {

struct SimulatedAdNetworkSettings {
    float fillRate = 1.0f;     // the share of loads that get an ad, 0..1
    float loadLatency = 0.5f;  // seconds from a load request to its answer
    std::string loadError;     // not empty: every load fails with this text
    std::string showError;     // not empty: every full-screen show fails with this text
    bool consentRequired = false;
    float rewardCountdown = 5.0f;  // seconds a rewarded ad runs before it grants the reward
    double rewardAmount = 10.0;
    std::string rewardType = "coins";
    // Some mediated networks report the reward only after the ad has closed.
    bool rewardAfterClose = false;
};

class SimulatedAdNetwork final : public AdsSdk,
                                 public ConsentSdk,
                                 public std::enable_shared_from_this<SimulatedAdNetwork> {
public:
    static constexpr const char* kConsentFile = "ads-consent.json";
    static constexpr const char* kAdapterName = "cubefly.SimulatedAdNetwork";
    static constexpr const char* kNoFill = "No fill.";
    static constexpr const char* kEmptyUnitId = "Invalid request: the ad unit id is empty.";
    static constexpr const char* kNoScreen = "No screen to show the ad on.";
    static constexpr const char* kNoFormScreen = "No screen to show the consent form on.";
    static constexpr const char* kAlreadyShown = "The ad has already been shown.";

    // Made through Create, so that the callbacks it hands out can check that it lives.
    static std::shared_ptr<SimulatedAdNetwork> Create(SimulatedAdNetworkSettings settings,
                                                      std::filesystem::path consentFile);
    ~SimulatedAdNetwork() override;
    SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
    SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

    // Told of what the network is asked (format and operation: "initialize",
    // "load", "show") and, later, what it answers ("ready", "loaded",
    // "shown", or the error text): traces of scripted runs.
    using TraceListener = std::function<void(
        const std::string& format, const std::string& operation, const std::string& answer)>;
    void SetTraceListener(TraceListener listener) { traceListener_ = std::move(listener); }
    static std::string FormatName(AdFormat format);

    // Advances the network's time and raises what is due; the screen size
    // gives the banner's width.
    void Poll(float deltaTime, int screenWidth, int screenHeight);

    // The presenter that shows the ads (null: none; shows then fail). It must
    // unregister before it goes.
    void SetPresenter(AdPresenter* presenter);
    AdPresenter* GetPresenter() const { return presenter_; }

    const SimulatedAdNetworkSettings& Settings() const { return settings_; }
    int InitializeCount() const { return initializeCount_; }
    bool IsAppPauseOnFullScreenAd() const { return appPause_; }
    bool IsRaisingAdEventsOnMainThread() const { return mainThreadEvents_; }
    // After the consent form: whether the user agreed to personalised ads.
    bool HasPersonalizedConsent() const { return personalized_; }
    int LoadRequestCount() const { return loadRequests_; }

    // --- AdsSdk ---------------------------------------------------------------
    void SetAppPauseOnFullScreenAd(bool pause) override { appPause_ = pause; }
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override {
        mainThreadEvents_ = onMainThread;
    }
    void SetRequestConfiguration(const RequestConfiguration& configuration) override;
    RequestConfiguration GetRequestConfiguration() const override { return configuration_; }
    void Initialize(InitCompletion completion) override;
    AdSize GetCurrentOrientationAnchoredAdaptiveBannerSize(int width) const override;
    std::shared_ptr<BannerView> CreateBannerView(const std::string& unitId, AdSize size,
                                                 AdPosition position) override;
    void LoadInterstitialAd(const std::string& unitId, const AdRequest& request,
                            AdLoadCallback<InterstitialAd> callback) override;
    void LoadRewardedAd(const std::string& unitId, const AdRequest& request,
                        AdLoadCallback<RewardedAd> callback) override;
    void LoadAppOpenAd(const std::string& unitId, const AdRequest& request,
                       AdLoadCallback<AppOpenAd> callback) override;

    // --- ConsentSdk -----------------------------------------------------------
    ConsentStatus GetConsentStatus() const override { return consentStatus_; }
    void Update(const ConsentRequestParameters& parameters, Completion completion) override;
    void LoadAndShowConsentFormIfRequired(Completion completion) override;
    void Reset() override;

private:
    void TraceCall(const std::string& format, const std::string& operation,
                   const std::string& answer) const {
        if (traceListener_) {
            traceListener_(format, operation, answer);
        }
    }

    TraceListener traceListener_;

    struct Scheduled {
        double due;
        uint64_t order;
        std::function<void()> run;
    };
    class Banner;
    template <class Base>
    class FullScreen;
    class Interstitial;
    class Rewarded;
    class AppOpen;
    struct AdState;

    SimulatedAdNetwork(SimulatedAdNetworkSettings settings, std::filesystem::path consentFile);

    // Runs `run` at the first poll at least `delay` seconds from now.
    void Schedule(float delay, std::function<void()> run);
    std::optional<AdError> LoadOutcome(const std::string& unitId);
    template <class Ad, class Made>
    void Load(const std::string& unitId, AdLoadCallback<Ad> callback, AdFormat format);
    void Present(const std::shared_ptr<FullScreenAd>& ad, const std::shared_ptr<AdState>& state,
                 RewardedAd::RewardHandler onReward);
    void RefreshBanner(Banner& banner);
    void LoadConsent();
    void SaveConsent() const;

    SimulatedAdNetworkSettings settings_;
    std::filesystem::path consentFile_;
    AdPresenter* presenter_ = nullptr;
    RequestConfiguration configuration_;
    std::vector<Scheduled> scheduled_;
    std::vector<std::weak_ptr<Banner>> banners_;
    RandomGenerator random_;  // the fill draws
    double time_ = 0.0;
    uint64_t nextOrder_ = 0;
    int nextBannerId_ = 1;
    int screenWidth_ = 1080;
    int screenHeight_ = 1920;
    int initializeCount_ = 0;
    int loadRequests_ = 0;
    bool appPause_ = false;
    bool mainThreadEvents_ = false;
    ConsentStatus consentStatus_ = ConsentStatus::Unknown;
    bool personalized_ = false;
};

}  // namespace cubefly
