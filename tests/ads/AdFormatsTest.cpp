// The four formats: the banner's logs and strip, the app-open expiry, the
// impressions that reach analytics, and the errors of loads and shows.
#include "ads/AdmobAppOpenAd.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobInterstitial.h"
#include "analytics/Tracking.h"
#include "engine/ui/RectLayout.h"
#include "tests/ads/AdsFixture.h"

namespace cubefly::test {

namespace {

using nlohmann::json;

class AdFormatsTest : public AdsFixture {};

TEST_F(AdFormatsTest, BannerLogsItsPathAndShowsAStripAtTheBottom) {
    Start();
    manager->Init(false);
    Step(2);
    EXPECT_TRUE(LoggedInOrder(
        {AdmobBanner::kCreatingLog, AdmobBanner::kLoadingLog, AdmobBanner::kShowingLog}));
    EXPECT_EQ(Logged(AdmobBanner::kLoadedLog), 0u);
    EXPECT_EQ(presenter->GetBannerStrip(), nullptr) << "nothing on screen before the ad loads";

    StepSeconds(1.0f);
    EXPECT_TRUE(LoggedInOrder({AdmobBanner::kShowingLog, AdmobBanner::kLoadedLog}));
    const Node* strip = presenter->GetBannerStrip();
    ASSERT_NE(strip, nullptr);
    const auto area = RectLayout::ScreenArea(*strip);
    ASSERT_TRUE(area.has_value());
    EXPECT_FLOAT_EQ(area->min.y, 0.0f);
    EXPECT_FLOAT_EQ(area->Size().x, 1080.0f);
    EXPECT_NEAR(area->Size().y, 168.0f, 1.0f) << "56 dp on a screen 360 dp wide";

    // A press on the strip opens the advertiser's page, and the player comes back.
    Press(strip);
    Step();
    EXPECT_TRUE(LoggedInOrder({AdmobBanner::kOpenedLog, AdmobBanner::kClosedLog}));
}

TEST_F(AdFormatsTest, FailedLoadsLogTheNetworksTextAndLeaveNothingAvailable) {
    StartReady({{"network", {{"loadError", "Simulated outage"}}}});
    EXPECT_EQ(Logged("Banner view failed to load an ad with error: Simulated outage"), 1u);
    EXPECT_EQ(Logged("Interstitial ad failed to load an ad with error : Simulated outage"), 1u);
    EXPECT_EQ(Logged("Rewarded ad failed to load an ad with error : Simulated outage"), 1u);
    EXPECT_EQ(Logged("App open ad failed to load an ad with error : Simulated outage"), 1u);
    EXPECT_FALSE(adapter->IsInterstitialAvailable());
    EXPECT_EQ(presenter->GetBannerStrip(), nullptr);
    StepSeconds(5.0f);
    EXPECT_EQ(Logged("Loading interstitial ad."), 1u) << "nothing reloads by itself";
}

TEST_F(AdFormatsTest, AShowErrorLogsItAndKeepsTheAd) {
    StartReady({{"network", {{"showError", "Simulated renderer crash"}}}});
    manager->ShowInterstitial();
    Step(2);
    EXPECT_FALSE(presenter->IsFullScreenAdShown());
    EXPECT_EQ(
        log_.Errors().back(),
        "Interstitial ad failed to open full screen content with error : Simulated renderer crash");
}

// An app-open ad counts for four hours after it loaded.
TEST_F(AdFormatsTest, AnAppOpenAdOlderThanFourHoursIsStale) {
    for (const double age : {4.0 * 3600.0 - 1.0, 4.0 * 3600.0 + 1.0}) {
        Restart();
        manager->Init(false);
        StepSeconds(1.0f);
        clock->Advance(age);
        log_.Clear();
        const int loads = network->LoadRequestCount();
        manager->ShowAppOpenAdIfAvailable();
        const bool fresh = age < AdmobAppOpenAd::kTimeoutSeconds;
        EXPECT_EQ(presenter->IsFullScreenAdShown(), fresh) << age;
        if (fresh) {
            CloseAd();  // the close reloads
            Step(2);
            EXPECT_TRUE(
                LoggedInOrder({"Showing app open ad.", "App open ad full screen content closed.",
                               "Destroying app open ad.", "Loading app open ad."}));
            continue;
        }
        EXPECT_EQ(log_.Infos(), std::vector<std::string>{"App open ad is not ready yet."});
        EXPECT_EQ(network->LoadRequestCount(), loads) << "ShowAdIfAvailable requests nothing";
        adapter->GetAppOpenAd()->ShowAd();
        EXPECT_TRUE(LoggedInOrder(
            {"App open ad is not ready yet.", "Destroying app open ad.", "Loading app open ad."}));
        EXPECT_EQ(network->LoadRequestCount(), loads + 1);
    }
}

TEST_F(AdFormatsTest, EachInterstitialImpressionSendsOneEventAndOtherFormatsNone) {
    StartReady();
    for (int i = 0; i < 2; ++i) {
        manager->ShowInterstitial();
        Step(2);
        CloseAd();
        StepSeconds(1.0f);
    }
    manager->ShowRewarded([](RewardedStatus) {});
    Step(2);
    CloseAd();
    StepSeconds(1.0f);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{Tracking::kInterstitialImpressionEvent,
                                                      Tracking::kInterstitialImpressionEvent}));
}

}  // namespace

}  // namespace cubefly::test
