/*
 * Brings up the ads SDK once consent allows it, then passes calls from the ad policy to format
 * components held through weak handles. Init runs the consent flow, and both Init and the end of
 * that flow may start the SDK; a process-wide state lets one attempt through at a time. The Init…
 * method of a format has to come before its other calls, which otherwise do nothing or answer
 * false. The full-screen formats share one slot and one time stamp, and the stamp decides whether
 * a return to the foreground may bring up an app-open ad.
 */
#include "ads/AdmobManager.h"

#include <fmt/format.h>

#include "ads/AdClock.h"
#include "ads/AdmobAppOpenAd.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobInterstitial.h"
#include "ads/AdmobRewarded.h"
#include "app/ActionUtils.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RunContext.h"
#include "platform/Log.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/ConsentSdk.h"

namespace cubefly {

// The stamp starts at the construction time, not at zero, so the foreground ad is also held back
// for the first three minutes of the manager's life.
AdmobManager::AdmobManager()
    : lastShowFullScreenAd(AdClock::LocalNow()),
      fullScreenSlot(std::make_shared<FullScreenAdSlot>()) {}

// --- Start-up -------------------------------------------------------------------------

void AdmobManager::Init(bool isInReview) {
    // The SDK options are set before any path below can reach Initialize. Ad events are asked for
    // on the main thread because their handlers work on components.
    AdsSdk& sdk = GetEngine().Context().Ads();
    sdk.SetAppPauseOnFullScreenAd(true);
    sdk.SetRaiseAdEventsOnMainThread(true);
    if (isInReview) {
        RequestConfiguration configuration;
        configuration.maxAdContentRating = MaxAdContentRating::PG;
        sdk.SetRequestConfiguration(configuration);
        Log::Info(kSetRatingLog);
    }
    // A consent status that already allows ads starts the SDK at once instead of waiting for the
    // consent flow. The flow still runs afterwards, and its own attempt to initialise then stops
    // at the guard.
    if (CanRequestAds()) {
        InitializeGoogleMobileAds();
    }
    InitializeGoogleMobileAdsConsent();
}

bool AdmobManager::CanRequestAds() const {
    const ConsentStatus status = GetEngine().Context().Consent().GetConsentStatus();
    return status == ConsentStatus::Obtained || status == ConsentStatus::NotRequired;
}

void AdmobManager::InitializeGoogleMobileAdsConsent() {
    Log::Info(kGatheringConsentLog);
    const Weak<AdmobManager> self(this);
    GatherConsent([self](const std::optional<std::string>& error) {
        AdmobManager* manager = self.Get();
        if (manager == nullptr) {
            return;
        }
        // An error does not end start-up: the status is read again below, and a status of Obtained
        // or NotRequired still starts the SDK.
        if (error) {
            Log::Error(kGatherConsentErrorLog + *error);
        } else {
            Log::Info(kConsentUpdatedLog +
                      std::string(ConsentStatusName(
                          manager->GetEngine().Context().Consent().GetConsentStatus())));
        }
        if (manager->CanRequestAds()) {
            manager->InitializeGoogleMobileAds();
        }
    });
}

// Reports through onComplete: a message on failure, nullopt on success. The steps are chained, a
// status update first and then the form, which is skipped when the updated status already allows
// ads. If the manager is gone when the update answers, onComplete is not called.
void AdmobManager::GatherConsent(ActionT<std::optional<std::string>> onComplete) {
    Log::Info(kGatheringLog);
    ConsentRequestParameters parameters;
    parameters.tagForUnderAgeOfConsent = false;
    const Weak<AdmobManager> self(this);
    GetEngine().Context().Consent().Update(
        parameters, [self, onComplete](std::optional<FormError> error) {
            const AdmobManager* manager = self.Get();
            if (manager == nullptr) {
                return;
            }
            if (error) {
                Log::Error(kUpdateErrorLog + error->GetMessage());
                ActionUtils::Execute(onComplete, error->GetMessage());
                return;
            }
            if (manager->CanRequestAds()) {
                ActionUtils::Execute(onComplete, std::nullopt);
                return;
            }
            manager->GetEngine().Context().Consent().LoadAndShowConsentFormIfRequired(
                [onComplete](std::optional<FormError> formError) {
                    if (formError) {
                        Log::Error(kFormErrorLog + formError->GetMessage());
                        ActionUtils::Execute(onComplete, formError->GetMessage());
                        return;
                    }
                    ActionUtils::Execute(onComplete, std::nullopt);
                });
        });
}

void AdmobManager::InitializeGoogleMobileAds() {
    // Tests for the presence of a value, not for true: none lets the call through, while false
    // (under way) and true (done) both stop it. A caller stopped here does not get
    // initCompletedCallback run again.
    if (_isInitialized.has_value()) {
        return;
    }
    // Set before the request, so that a second call made while the SDK is still starting is turned
    // away.
    _isInitialized = false;
    Log::Info(kInitializingLog);
    const Weak<AdmobManager> self(this);
    GetEngine().Context().Ads().Initialize([self](std::optional<InitializationStatus> status) {
        if (!status) {
            Log::Error(kInitFailedLog);
            // Back to none, so that a later call can try again; left at false, it would block
            // initialisation for the rest of the run.
            _isInitialized.reset();
            return;
        }
        if (status->adapterStatusMap) {
            for (const auto& [name, adapter] : *status->adapterStatusMap) {
                Log::Info(
                    fmt::format(kAdapterLog, name, AdapterStateName(adapter.initializationState)));
            }
        }
        Log::Info(kInitCompleteLog);
        // The state is static and is recorded even if this manager has been destroyed meanwhile;
        // the weak handle guards just the callback. The callback runs last, so code in it already
        // sees the state as done.
        _isInitialized = true;
        if (AdmobManager* manager = self.Get()) {
            ActionUtils::Execute(manager->initCompletedCallback);
        }
    });
}

// --- Formats --------------------------------------------------------------------------

Action AdmobManager::BeforeShowHook() {
    // The hook is stored in a format component, so it holds a weak handle and does nothing once
    // the manager is gone.
    const Weak<AdmobManager> self(this);
    return [self] {
        if (AdmobManager* manager = self.Get()) {
            manager->OnBeforeShowAd();
        }
    };
}

void AdmobManager::OnBeforeShowAd() {
    // Stamped before the show, so the time the ad spends on screen counts towards the three
    // minutes.
    lastShowFullScreenAd = AdClock::LocalNow();
}

void AdmobManager::InitBanner() {
    AdmobBanner* banner = GetNode().AddComponent<AdmobBanner>();
    admobBanner = banner;
    banner->Init(bannerUnitId());
}

void AdmobManager::LoadBanner() {
    // An empty unit id means no request is made for the banner.
    if (AdmobBanner* banner = admobBanner.Get(); banner != nullptr && !bannerUnitId().empty()) {
        banner->LoadAd();
    }
}

void AdmobManager::ShowBanner() {
    if (AdmobBanner* banner = admobBanner.Get()) {
        banner->ShowAd();
    }
}

bool AdmobManager::IsInterstitialAvailable() {
    const AdmobInterstitial* interstitial = admobInterstitial.Get();
    return interstitial != nullptr && interstitial->IsInterstitialAvailable();
}

bool AdmobManager::IsRewardedAvailable() {
    const AdmobRewarded* rewarded = admobRewarded.Get();
    return rewarded != nullptr && rewarded->IsRewardedAvailable();
}

void AdmobManager::InitInterstitial() {
    AdmobInterstitial* interstitial = GetNode().AddComponent<AdmobInterstitial>();
    admobInterstitial = interstitial;
    interstitial->Init(interstitialUnitId());
    interstitial->OnBeforeShowAd(BeforeShowHook());
    // Replaces the private slot the format was created with. All three full-screen formats must
    // receive this same object, or each would see just its own ads as taking the screen.
    interstitial->ShareScreen(fullScreenSlot);
}

void AdmobManager::LoadInterstitial() {
    if (AdmobInterstitial* interstitial = admobInterstitial.Get()) {
        interstitial->LoadAd();
    }
}

void AdmobManager::InitRewarded() {
    AdmobRewarded* rewarded = GetNode().AddComponent<AdmobRewarded>();
    admobRewarded = rewarded;
    rewarded->Init(rewardedUnitId());
    rewarded->OnBeforeShowAd(BeforeShowHook());
    rewarded->ShareScreen(fullScreenSlot);
}

void AdmobManager::LoadRewarded() {
    AdmobRewarded* rewarded = admobRewarded.Get();
    // A rewarded ad that can be shown now is kept, not requested again; repeated calls are
    // therefore harmless while one is ready.
    if (!rewardedUnitId().empty() && !IsRewardedAvailable() && rewarded != nullptr) {
        rewarded->LoadAd();
    }
}

void AdmobManager::InitAppOpenAd() {
    AdmobAppOpenAd* appOpen = GetNode().AddComponent<AdmobAppOpenAd>();
    admobAppOpenAd = appOpen;
    appOpen->Init(appOpenAdUnitId());
    appOpen->OnBeforeShowAd(BeforeShowHook());
    appOpen->ShareScreen(fullScreenSlot);
}

void AdmobManager::LoadAppOpenAd() {
    if (AdmobAppOpenAd* appOpen = admobAppOpenAd.Get()) {
        appOpen->LoadAd();
    }
}

void AdmobManager::ShowAppOpenAdIfAvailable() {
    if (AdmobAppOpenAd* appOpen = admobAppOpenAd.Get()) {
        appOpen->ShowAdIfAvailable();
    }
}

void AdmobManager::ShowInterstitial() {
    if (AdmobInterstitial* interstitial = admobInterstitial.Get()) {
        interstitial->ShowAd();
    }
}

void AdmobManager::OnInterstitialClosed(Action callback) {
    // Register after InitInterstitial: without the component the callback is dropped, not kept for
    // later. The two rewarded registrations below depend on InitRewarded in the same way.
    if (AdmobInterstitial* interstitial = admobInterstitial.Get()) {
        interstitial->OnInterstitialClosed(std::move(callback));
    }
}

void AdmobManager::ShowRewarded() {
    if (AdmobRewarded* rewarded = admobRewarded.Get()) {
        rewarded->ShowAd();
    }
}

void AdmobManager::OnUserEarnedReward(Action callback) {
    if (AdmobRewarded* rewarded = admobRewarded.Get()) {
        rewarded->OnUserEarnedReward(std::move(callback));
    }
}

void AdmobManager::OnRewardedClosed(Action callback) {
    if (AdmobRewarded* rewarded = admobRewarded.Get()) {
        rewarded->OnRewardedClosed(std::move(callback));
    }
}

AdmobBanner* AdmobManager::GetBanner() const {
    return admobBanner.Get();
}

AdmobInterstitial* AdmobManager::GetInterstitial() const {
    return admobInterstitial.Get();
}

AdmobRewarded* AdmobManager::GetRewarded() const {
    return admobRewarded.Get();
}

AdmobAppOpenAd* AdmobManager::GetAppOpenAd() const {
    return admobAppOpenAd.Get();
}

// --- Foreground -----------------------------------------------------------------------

void AdmobManager::OnApplicationPause(bool paused) {
    if (paused) {
        return;
    }
    AdmobAppOpenAd* appOpen = admobAppOpenAd.Get();
    // Strictly later than the stamp plus 180 seconds: with a stamp of 1000, a return at 1180 shows
    // nothing and one at 1181 goes on to ShowAd.
    if (appOpen != nullptr && AdClock::LocalNow() > lastShowFullScreenAd + kForegroundAdPause) {
        Log::Info(kForegroundLog);
        appOpen->ShowAd();
    }
}

}  // namespace cubefly
