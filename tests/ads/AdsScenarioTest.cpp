// Advertising in the whole game, as it ships: boot, then the banner.
#include "ads/AdOverlayPresenter.h"
#include "ads/AdmobBanner.h"
#include "engine/ui/RectLayout.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "tests/game/GameScenario.h"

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

}  // namespace

}  // namespace cubefly::test
