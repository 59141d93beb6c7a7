/*
 * Supplies the interstitial format's log texts and its two reactions to ad events: an impression
 * goes to Tracking, a close to the registered callback, if there is one.
 */
#include "ads/AdmobInterstitial.h"

#include "analytics/Tracking.h"
#include "app/ActionUtils.h"

namespace cubefly {

// Filled by position, so the order must match the fields of FullScreenFormatTexts; two swapped
// strings would still compile.
const FullScreenFormatTexts AdmobInterstitial::kTexts{
    "Destroying interstitial ad.",
    "Loading interstitial ad.",
    "Interstitial ad failed to load an ad with error : ",
    "Unexpected error: Interstitial load event fired with null ad and null error.",
    "Interstitial ad loaded",
    "Showing interstitial ad.",
    "Interstitial ad is not ready yet.",
    "Interstitial ad full screen content opened.",
    "Interstitial ad full screen content closed.",
    "Interstitial ad failed to open full screen content with error : ",
    "Interstitial ad is not shown: another full-screen ad is on screen.",
};

void AdmobInterstitial::OnImpressionRecorded() {
    Tracking::InterstitialImpression();
}

void AdmobInterstitial::OnClosed() {
    ActionUtils::Execute(interstitialClosedCallback);
}

}  // namespace cubefly
