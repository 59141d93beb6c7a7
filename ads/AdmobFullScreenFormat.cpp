#include "ads/AdmobFullScreenFormat.h"

#include "app/ActionUtils.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "engine/Weak.h"
#include "platform/Log.h"
#include "platform/ads/AdsSdk.h"

namespace cubefly {

namespace {

// The ads SDK's load for each format.
void RequestLoad(AdsSdk& sdk, const std::string& id, AdLoadCallback<InterstitialAd> callback) {
    sdk.LoadInterstitialAd(id, AdRequest{}, std::move(callback));
}

void RequestLoad(AdsSdk& sdk, const std::string& id, AdLoadCallback<RewardedAd> callback) {
    sdk.LoadRewardedAd(id, AdRequest{}, std::move(callback));
}

void RequestLoad(AdsSdk& sdk, const std::string& id, AdLoadCallback<AppOpenAd> callback) {
    sdk.LoadAppOpenAd(id, AdRequest{}, std::move(callback));
}

}  // namespace

template <class Ad>
void AdmobFullScreenFormat<Ad>::LoadAd() {
    if (ad != nullptr) {
        DestroyAd();
    }
    Log::Info(texts_.loading);
    const Weak<AdmobFullScreenFormat> self(this);
    RequestLoad(
        GetEngine().Context().Ads(), unitId,
        AdLoadCallback<Ad>([self](std::shared_ptr<Ad> loaded, std::optional<AdError> error) {
            if (AdmobFullScreenFormat* format = self.Get()) {
                format->OnAdLoadAnswer(std::move(loaded), error);
            } else if (loaded != nullptr) {
                loaded->Destroy();  // nobody is left to hold it
            }
        }));
}

template <class Ad>
void AdmobFullScreenFormat<Ad>::OnAdLoadAnswer(std::shared_ptr<Ad> loaded,
                                               const std::optional<AdError>& error) {
    if (error) {
        Log::Error(std::string(texts_.loadErrorPrefix) + error->GetMessage());
        return;
    }
    if (loaded == nullptr) {
        Log::Error(texts_.unexpectedError);
        return;
    }
    // Two overlapping requests answer twice: the earlier ad is released, not
    // dropped with its handlers still attached.
    if (ad != nullptr) {
        DestroyAd();
    }
    Log::Info(texts_.loaded);
    ad = std::move(loaded);
    OnLoaded();
    RegisterEventHandlers(*ad);
}

template <class Ad>
void AdmobFullScreenFormat<Ad>::ShowAd() {
    if (!IsAvailable()) {
        OnNotReady();
        return;
    }
    // Another full-screen ad would be closed by this one (a rewarded video
    // before its reward): the request is dropped.
    if (screen_->IsTaken()) {
        Log::Info(texts_.screenTaken);
        return;
    }
    Log::Info(texts_.showing);
    ActionUtils::Execute(onBeforeShowAd);
    // The hook may have replaced the ad; show the one held now.
    if (ad != nullptr) {
        screen_->Take(ad.get());
        ShowLoaded(*ad);
    }
}

template <class Ad>
void AdmobFullScreenFormat<Ad>::OnNotReady() {
    Log::Error(texts_.notReady);
}

template <class Ad>
void AdmobFullScreenFormat<Ad>::DestroyAd() {
    if (ad == nullptr) {
        return;
    }
    Log::Info(texts_.destroying);
    screen_->Release(ad.get());  // a destroyed ad reports no close
    ad->Destroy();
    ad.reset();
}

template <class Ad>
void AdmobFullScreenFormat<Ad>::RegisterEventHandlers(Ad& loaded) {
    const Weak<AdmobFullScreenFormat> self(this);
    loaded.OnAdPaid.Subscribe([](const AdValue&) {});  // no revenue event from here
    loaded.OnAdImpressionRecorded.Subscribe([self] {
        if (AdmobFullScreenFormat* format = self.Get()) {
            format->OnImpressionRecorded();
        }
    });
    loaded.OnAdClicked.Subscribe([] {});
    loaded.OnAdFullScreenContentOpened.Subscribe([self] {
        if (AdmobFullScreenFormat* format = self.Get()) {
            Log::Info(format->texts_.opened);
        }
    });
    const Ad* which = &loaded;
    loaded.OnAdFullScreenContentClosed.Subscribe([self, which] {
        if (AdmobFullScreenFormat* format = self.Get()) {
            Log::Info(format->texts_.closed);
            format->screen_->Release(which);
            format->OnClosed();
        }
    });
    loaded.OnAdFullScreenContentFailed.Subscribe(
        [self, which](const std::optional<AdError>& error) {
            if (AdmobFullScreenFormat* format = self.Get()) {
                format->screen_->Release(which);
                Log::Error(std::string(format->texts_.failedToOpenPrefix) +
                           (error ? error->GetMessage() : std::string()));
            }
        });
}

template <class Ad>
void AdmobFullScreenFormat<Ad>::OnDestroy() {
    // The end of the run: release the ad without the destroying line.
    if (ad != nullptr) {
        screen_->Release(ad.get());
        ad->Destroy();
        ad.reset();
    }
}

template class AdmobFullScreenFormat<InterstitialAd>;
template class AdmobFullScreenFormat<RewardedAd>;
template class AdmobFullScreenFormat<AppOpenAd>;

}  // namespace cubefly
