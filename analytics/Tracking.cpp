/*
 * Sends the interstitial impression, without parameters, if the analytics manager exists and is
 * initialised; an earlier impression is dropped, not queued.
 */
#include "analytics/Tracking.h"

#include "analytics/FirebaseManager.h"
#include "engine/RunContext.h"
#include "platform/analytics/AnalyticsSdk.h"

namespace cubefly {

void Tracking::InterstitialImpression() {
    FirebaseManager* manager = FirebaseManager::Instance();
    if (manager != nullptr && manager->IsInitialized()) {
        RunContext::Current().Analytics().LogEvent(kInterstitialImpressionEvent, {});
    }
}

}  // namespace cubefly
