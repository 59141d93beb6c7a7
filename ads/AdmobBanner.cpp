/*
 * Keeps one banner view and drives it through load, show and hide. The first LoadAd creates the
 * view and hooks up its events; later loads reuse it, while ShowAd and HideAd do nothing until it
 * exists. Init has to come before that first load, because the view takes the unit id when it is
 * created.
 */
#include "ads/AdmobBanner.h"

#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "engine/Weak.h"
#include "platform/Log.h"
#include "platform/ads/AdsSdk.h"

namespace cubefly {

void AdmobBanner::LoadAd() {
    if (bannerView == nullptr) {
        CreateBannerView();
    }
    if (bannerView != nullptr) {
        bannerView->LoadAd(AdRequest{});
    }
    Log::Info(kLoadingLog);
}

void AdmobBanner::ShowAd() {
    if (bannerView != nullptr) {
        bannerView->Show();
        Log::Info(kShowingLog);
    }
}

void AdmobBanner::HideAd() {
    if (bannerView != nullptr) {
        bannerView->Hide();
        Log::Info(kHidingLog);
    }
}

void AdmobBanner::CreateBannerView() {
    Log::Info(kCreatingLog);
    // A view still held is destroyed first, so two never overlap.
    if (bannerView != nullptr) {
        DestroyAd();
    }
    AdsSdk& sdk = GetEngine().Context().Ads();
    const AdSize size = sdk.GetCurrentOrientationAnchoredAdaptiveBannerSize(AdSize::kFullWidth);
    bannerView = sdk.CreateBannerView(unitId, size, AdPosition::Bottom);
    if (bannerView != nullptr) {
        // Subscribed before LoadAd requests an ad, so the first answer is logged too.
        ListenToAdEvents();
    }
}

void AdmobBanner::DestroyAd() {
    if (bannerView != nullptr) {
        Log::Info(kDestroyingLog);
        bannerView->Destroy();
        // With the pointer empty, the next LoadAd builds a new view.
        bannerView.reset();
    }
}

void AdmobBanner::ListenToAdEvents() {
    bannerView->OnBannerAdLoaded.Subscribe([] { Log::Info(kLoadedLog); });
    bannerView->OnBannerAdLoadFailed.Subscribe(
        [](const AdError& error) { Log::Error(std::string(kLoadErrorLog) + error.GetMessage()); });
    bannerView->OnAdPaid.Subscribe([](const AdValue&) {});
    bannerView->OnAdImpressionRecorded.Subscribe([] {});
    bannerView->OnAdClicked.Subscribe([] {});
    bannerView->OnAdFullScreenContentOpened.Subscribe([] { Log::Info(kOpenedLog); });
    bannerView->OnAdFullScreenContentClosed.Subscribe([] { Log::Info(kClosedLog); });
}

void AdmobBanner::OnDestroy() {
    // The end of the run: the view goes with its component.
    if (bannerView != nullptr) {
        bannerView->Destroy();
        bannerView.reset();
    }
}

}  // namespace cubefly
