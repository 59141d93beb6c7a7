// The interstitial format: one loaded interstitial at most; its impressions
// go to analytics, its close to the callback of the ad policy.
#pragma once

#include "ads/AdmobFullScreenFormat.h"

namespace cubefly {

class AdmobInterstitial final : public AdmobFullScreenFormat<InterstitialAd> {
public:
    static const FullScreenFormatTexts kTexts;

    AdmobInterstitial() : AdmobFullScreenFormat(kTexts) {}

    bool IsInterstitialAvailable() const { return HasShowableAd(); }
    void OnInterstitialClosed(Action callback) { interstitialClosedCallback = std::move(callback); }

protected:
    void ShowLoaded(InterstitialAd& loaded) override { loaded.Show(); }
    void OnImpressionRecorded() override;
    void OnClosed() override;

private:
    Action interstitialClosedCallback;
};

}  // namespace cubefly
