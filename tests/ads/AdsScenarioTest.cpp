// Advertising in the whole game, as it ships: boot, then the banner; a
// rewarded video that the end panel's interstitial must not cut short.
#include "ads/AdOverlayPresenter.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobInterstitial.h"
#include "ads/AdmobRewarded.h"
#include "engine/Node.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "scenes/GameScenes.h"
#include "screens/EndPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly::test {

namespace {

class AdsScenario : public GameScenario {};

TEST_F(AdsScenario, BootLoadsAndShowsTheBanner) {
    Boot();
    StepUntil([this] { return log_.Count(AdmobBanner::kLoadedLog) == 1; }, 10.0f);
    SimulatedAdNetwork* network = Runtime().Context().SimulatedAds();
    ASSERT_NE(network, nullptr);
    auto* presenter = dynamic_cast<AdOverlayPresenter*>(network->GetPresenter());
    ASSERT_NE(presenter, nullptr);
    const Node* strip = presenter->GetBannerStrip();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->IsActiveInHierarchy());
    const auto area = RectLayout::ScreenArea(*strip);
    ASSERT_TRUE(area.has_value());
    EXPECT_FLOAT_EQ(area->min.y, 0.0f);
    EXPECT_GT(area->Size().y, 0.0f);
    PointerTarget* target = GetEngine().Input().FindTarget(area->Center());
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(&target->GetNode(), strip) << "the strip takes the presses on it";
    EXPECT_EQ(log_.Count("Google Mobile Ads initialization complete."), 1u);
}

// With the shipped settings both full-screen formats are loaded. A hard level's
// time runs out while the player watches a rewarded video for more errors, and
// the end panel asks for its interstitial over the video.
TEST_F(AdsScenario, TheEndPanelsInterstitialDoesNotCutARunningRewardedVideoShort) {
    KeepFullScreenAds();
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 1);
    Prefer("hard_mode", 1);
    UseLevels({{2, kFacingPair}}, 3);  // two cubes: 2.4 s to play
    Boot();
    StepSeconds(2.0f);  // both formats have loaded
    SimulatedAdNetwork* network = Runtime().Context().SimulatedAds();
    ASSERT_NE(network, nullptr);
    auto* presenter = dynamic_cast<AdOverlayPresenter*>(network->GetPresenter());
    ASSERT_NE(presenter, nullptr);
    Press("StartButton");
    StepUntilPlaying();
    Press("AddErrorsButton");
    StepSeconds(0.6f);
    Press("WatchButton");
    ASSERT_TRUE(presenter->IsFullScreenAdShown());
    ASSERT_TRUE(presenter->GetCountdownText()->GetNode().IsActiveSelf()) << "the rewarded video";

    StepUntil([&] { return EndPanelOf(Game()).IsShown(); });
    Step(2);
    EXPECT_EQ(Game().GetEndGameState(), EndGameState::Lose);
    EXPECT_EQ(log_.Count(AdmobInterstitial::kTexts.screenTaken), 1u);
    EXPECT_EQ(log_.Count(AdmobInterstitial::kTexts.showing), 0u);
    EXPECT_EQ(log_.Count(AdmobRewarded::kTexts.closed), 0u);
    EXPECT_TRUE(presenter->IsFullScreenAdShown());
    EXPECT_TRUE(presenter->GetCountdownText()->GetNode().IsActiveSelf());

    StepSeconds(1.0f);  // the video counts down to its reward
    Press("Close");     // the ad's close control
    StepSeconds(1.0f);  // the popup hides, then grants
    EXPECT_FALSE(presenter->IsFullScreenAdShown());
    EXPECT_EQ(Game().GetInvalidMoveLimit(), 10);
}

}  // namespace

}  // namespace cubefly::test
