/*
 * Adds an expiry to the shared load and show flow: OnLoaded stamps the deadline, and IsAdAvailable
 * checks it before either way of showing.
 */
#include "ads/AdmobAppOpenAd.h"

#include "ads/AdClock.h"
#include "platform/Log.h"

namespace cubefly {

const FullScreenFormatTexts AdmobAppOpenAd::kTexts{
    "Destroying app open ad.",
    "Loading app open ad.",
    "App open ad failed to load an ad with error : ",
    "Unexpected error: App open ad load event fired with  null ad and null error.",
    "App open ad loaded",
    "Showing app open ad.",
    "App open ad is not ready yet.",
    "App open ad full screen content opened.",
    "App open ad full screen content closed.",
    "App open ad failed to open full screen content with error : ",
    "App open ad is not shown: another full-screen ad is on screen.",
};

bool AdmobAppOpenAd::IsAdAvailable() const {
    return HasShowableAd() && AdClock::LocalNow() < _expireTime;
}

void AdmobAppOpenAd::OnLoaded() {
    // Loaded at second 1000, the ad counts as available until just before 1000 + 14400 = 15400.
    _expireTime = AdClock::LocalNow() + TIMEOUT;
}

// Reached from ShowAd; ShowAdIfAvailable returns before it and so starts no load.
void AdmobAppOpenAd::OnNotReady() {
    Log::Info(Texts().notReady);
    LoadAd();
}

void AdmobAppOpenAd::ShowAdIfAvailable() {
    if (!IsAdAvailable()) {
        Log::Info(Texts().notReady);
        return;
    }
    ShowAd();
}

}  // namespace cubefly
