#include "analytics/Tracking.h"

#include "analytics/FirebaseManager.h"
#include "platform/analytics/AnalyticsSdk.h"

namespace cubefly {

void Tracking::InterstitialImpression() {
    FirebaseManager* manager = FirebaseManager::Instance();
    if (manager != nullptr && manager->IsInitialized()) {
        AnalyticsSdk::Instance().LogEvent(kInterstitialImpressionEvent, {});
    }
}

}  // namespace cubefly
