// How the simulated ad network puts its ads on screen. The platform knows no
// engine: a presenter of the game (a UI component) implements this and
// registers with the network. The presenter reports what the player does
// through the callbacks it was given, on the frame thread.
#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace cubefly {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };

// What a full-screen ad shows and how it reports back.
struct FullScreenAdContent {
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    // Rewarded only: the seconds the ad runs before it grants the reward.
    float rewardCountdown = 0.0f;
    AdReward reward;

    std::function<void()> onClicked;
    std::function<void()> onRewardEarned;  // rewarded only, once the countdown has run out
    std::function<void()> onClosed;        // the player closed it: the overlay is gone
};

// A banner on screen: its strip, as wide as `size` says, at `position`.
struct BannerContent {
    int id = 0;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    std::function<void()> onClicked;
};

class AdPresenter {
public:
    virtual ~AdPresenter() = default;

    // Puts the overlay over everything until the player closes it.
    virtual void ShowFullScreenAd(FullScreenAdContent content) = 0;
    // Shows (or updates) the strip of a loaded, visible banner.
    virtual void ShowBanner(BannerContent content) = 0;
    virtual void HideBanner(int id) = 0;
    // Asks the player for consent; `onChoice` hears whether they consented.
    virtual void ShowConsentForm(std::function<void(bool consented)> onChoice) = 0;
};

}  // namespace cubefly
