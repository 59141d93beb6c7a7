// Ad tracking events, sent only once the analytics manager is ready.
#pragma once

namespace cubefly {

class Tracking {
public:
    Tracking() = delete;

    static constexpr const char* kInterstitialImpressionEvent = "interstitial_impression";

    static void InterstitialImpression();
};

}  // namespace cubefly
