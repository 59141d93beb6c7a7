// The four formats: the banner's logs and strip, the app-open expiry, the
// impressions that reach analytics, the errors of loads and shows, and one
// full-screen ad on screen at a time.
#include "ads/AdmobAppOpenAd.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobInterstitial.h"
#include "ads/AdmobRewarded.h"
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
    // Two frames cover the create, load and show requests but not the ad's arrival, so the loaded
    // line must still be missing.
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
    // The area's y counts up from the bottom of the screen, so a strip at the bottom edge starts
    // at 0.
    EXPECT_FLOAT_EQ(area->min.y, 0.0f);
    EXPECT_FLOAT_EQ(area->Size().x, 1080.0f);
    // 1080 pixels over 360 dp make 3 pixels a dp, and 56 * 3 = 168.
    EXPECT_NEAR(area->Size().y, 168.0f, 1.0f) << "56 dp on a screen 360 dp wide";

    // A press on the strip opens the advertiser's page, and the player comes back.
    Press(strip);
    Step();
    EXPECT_TRUE(LoggedInOrder({AdmobBanner::kOpenedLog, AdmobBanner::kClosedLog}));
}

// The adaptive height: a sixth of the width in dp, within 50 dp and the lesser
// of 90 dp and 15 % of the screen's height; a screen's short side is 360 dp.
TEST(SimulatedBannerSize, IsASixthOfItsWidthWithinFiftyDpAndTheLesserOfNinetyAndAShareOfTheHeight) {
    // The screen's short side divided by 360 gives the pixels per dp. askedWidth is in pixels, and
    // kFullWidth stands for the whole width of the screen.
    struct Case {
        int screenWidth, screenHeight, askedWidth;
        AdSize expected;
        const char* what;
    };
    constexpr int full = AdSize::kFullWidth;
    // For the sideways phone 720 / 360 = 2 pixels a dp, and 15 % of 360 dp is 54 dp, hence 108
    // pixels. The narrow banner is 600 / 3 = 200 dp wide, a sixth of which falls below the 50 dp
    // floor, hence 50 * 3 = 150.
    const Case cases[] = {
        {1080, 1920, full, {1080, 168}, "a phone held upright: 56 dp at 3 pixels a dp"},
        {540, 960, full, {540, 84}, "the desktop window: 56 dp at 1.5"},
        {1536, 2048, full, {1536, 239}, "a 3:4 tablet upright: 56 dp at 4.27"},
        {1280, 720, full, {1280, 108}, "a phone held sideways: 15 % of its 360 dp, not 100 dp"},
        {2560, 720, full, {2560, 108}, "a very wide screen: still 54 dp"},
        {1080, 1920, 600, {600, 150}, "a narrow banner: 50 dp at the least"},
    };
    const auto network = SimulatedAdNetwork::Create({}, {});
    for (const Case& c : cases) {
        // Tells the network which screen to measure, without letting any time pass; the size must
        // be asked for after this.
        network->Poll(0.0f, c.screenWidth, c.screenHeight);
        EXPECT_EQ(network->GetCurrentOrientationAnchoredAdaptiveBannerSize(c.askedWidth),
                  c.expected)
            << c.what;
    }
}

TEST_F(AdFormatsTest, FailedLoadsLogTheNetworksTextAndLeaveNothingAvailable) {
    // The configured error makes the load of each format fail. The banner's line has no space
    // before the colon while the other three do, and the expected texts must keep that difference.
    StartReady({{"network", {{"loadError", "Simulated outage"}}}});
    EXPECT_EQ(Logged("Banner view failed to load an ad with error: Simulated outage"), 1u);
    EXPECT_EQ(Logged("Interstitial ad failed to load an ad with error : Simulated outage"), 1u);
    EXPECT_EQ(Logged("Rewarded ad failed to load an ad with error : Simulated outage"), 1u);
    EXPECT_EQ(Logged("App open ad failed to load an ad with error : Simulated outage"), 1u);
    EXPECT_FALSE(adapter->IsInterstitialAvailable());
    EXPECT_EQ(presenter->GetBannerStrip(), nullptr);
    // Gives a reload on a timer time to show up in the log count below.
    StepSeconds(5.0f);
    EXPECT_EQ(Logged("Loading interstitial ad."), 1u) << "nothing reloads by itself";
}

TEST_F(AdFormatsTest, AShowErrorLogsItAndKeepsTheAd) {
    // This error strikes when an ad is opened, not when it loads, so the interstitial is there to
    // be shown.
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
    // One second on either side of the limit: 14399 s is still fresh, 14401 s is stale.
    for (const double age : {4.0 * 3600.0 - 1.0, 4.0 * 3600.0 + 1.0}) {
        // Each age starts from a new setup, so the second pass does not inherit the ad reloaded in
        // the first.
        Restart();
        manager->Init(false);
        StepSeconds(1.0f);
        // Moves only the clock, without stepping frames, so the ad ages while nothing else in the
        // test advances.
        clock->Advance(age);
        log_.Clear();
        // Taken after the first load, so the comparisons below count only what the show requests
        // add.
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
        // The whole info log since the Clear is compared, so one extra line, such as that of a
        // reload, fails the test too.
        EXPECT_EQ(log_.Infos(), std::vector<std::string>{"App open ad is not ready yet."});
        EXPECT_EQ(network->LoadRequestCount(), loads) << "ShowAdIfAvailable requests nothing";
        // Asking the ad object directly behaves differently from the manager's call: it destroys
        // the stale ad and requests a new one.
        adapter->GetAppOpenAd()->ShowAd();
        EXPECT_TRUE(LoggedInOrder(
            {"App open ad is not ready yet.", "Destroying app open ad.", "Loading app open ad."}));
        EXPECT_EQ(network->LoadRequestCount(), loads + 1);
    }
}

TEST_F(AdFormatsTest, EachInterstitialImpressionSendsOneEventAndOtherFormatsNone) {
    StartReady();
    // Each round shows and closes an ad, then leaves a second for the reload, so that the next
    // round has one to show.
    for (int i = 0; i < 2; ++i) {
        manager->ShowInterstitial();
        Step(2);
        CloseAd();
        StepSeconds(1.0f);
    }
    // Shown after both interstitials, so an event sent for it would appear as a third entry in the
    // list.
    manager->ShowRewarded([](RewardedStatus) {});
    Step(2);
    CloseAd();
    StepSeconds(1.0f);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{Tracking::kInterstitialImpressionEvent,
                                                      Tracking::kInterstitialImpressionEvent}));
}

// One full-screen ad at a time: a request while another is on screen is
// dropped with its format's line; the ad on screen runs on to its own close
// (a rewarded one to its reward), and after that the screen is free again.
struct OneAtATimeCase {
    // Becomes part of the gtest test name, so it must be unique among the cases and valid in such
    // a name.
    const char* name;
    AdFormat onScreen;
    AdFormat requested;
};

// gtest finds this overload by argument-dependent lookup and prints the case's name in its
// messages instead of the raw bytes.
void PrintTo(const OneAtATimeCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs one scenario for several pairs of formats. Request and TextsOf map a format to its manager
// call and its log texts, so the test body needs no branches for them.
class OneFullScreenAd : public AdsFixture, public ::testing::WithParamInterface<OneAtATimeCase> {
protected:
    void Request(AdFormat format) {
        switch (format) {
            case AdFormat::Interstitial:
                manager->ShowInterstitial();
                break;
            case AdFormat::Rewarded:
                // The outcome arrives long after Request has returned, so it goes into a fixture
                // member and not into a local.
                manager->ShowRewarded(
                    [this](RewardedStatus status) { outcomes.push_back(status); });
                break;
            case AdFormat::AppOpen:
                manager->ShowAppOpenAdIfAvailable();
                break;
            case AdFormat::Banner:
                // FAIL returns from the enclosing function, which gtest allows only where the
                // return type is void.
                FAIL() << "not a full-screen format";
        }
    }
    static const FullScreenFormatTexts& TextsOf(AdFormat format) {
        switch (format) {
            case AdFormat::Rewarded:
                return AdmobRewarded::kTexts;
            case AdFormat::AppOpen:
                return AdmobAppOpenAd::kTexts;
            // Interstitial takes this branch. A banner would too, but Request already fails the
            // test for that format.
            default:
                return AdmobInterstitial::kTexts;
        }
    }

    std::vector<RewardedStatus> outcomes;
};

TEST_P(OneFullScreenAd, ARequestWhileAnotherIsOnScreenIsDroppedWithItsLine) {
    const OneAtATimeCase& c = GetParam();
    StartReady();
    Request(c.onScreen);
    ASSERT_TRUE(presenter->IsFullScreenAdShown());
    Step(2);
    Request(c.requested);
    Step(2);
    // A dropped request leaves exactly one refusal line and, as the next check shows, no line of a
    // show.
    EXPECT_EQ(Logged(TextsOf(c.requested).screenTaken), 1u);
    EXPECT_EQ(Logged(TextsOf(c.requested).showing), 0u);
    EXPECT_EQ(Logged(TextsOf(c.onScreen).closed), 0u) << "the ad on screen runs on";
    EXPECT_TRUE(presenter->IsFullScreenAdShown());

    StepSeconds(6.0f);  // a rewarded ad reaches its reward
    CloseAd();
    Step(2);
    EXPECT_EQ(Logged(TextsOf(c.onScreen).closed), 1u);
    EXPECT_FALSE(presenter->IsFullScreenAdShown());
    // Only the case that opens a rewarded ad first has an outcome at this point.
    if (c.onScreen == AdFormat::Rewarded) {
        EXPECT_EQ(outcomes, std::vector<RewardedStatus>{RewardedStatus::UserEarnedReward});
    }

    outcomes.clear();
    Request(c.requested);
    EXPECT_TRUE(presenter->IsFullScreenAdShown()) << "the screen is free again";
    // Before this request the counts were 0 shows and 1 refusal, so only the show count may have
    // grown.
    EXPECT_EQ(Logged(TextsOf(c.requested).showing), 1u);
    EXPECT_EQ(Logged(TextsOf(c.requested).screenTaken), 1u);
}

// Across the three pairs each full-screen format holds the screen once and is refused once. A name
// reads as the requested format over the one on screen.
INSTANTIATE_TEST_SUITE_P(
    Cases, OneFullScreenAd,
    ::testing::Values(
        OneAtATimeCase{"InterstitialOverRewarded", AdFormat::Rewarded, AdFormat::Interstitial},
        OneAtATimeCase{"AppOpenOverInterstitial", AdFormat::Interstitial, AdFormat::AppOpen},
        OneAtATimeCase{"RewardedOverAppOpen", AdFormat::AppOpen, AdFormat::Rewarded}),
    [](const auto& param) { return std::string(param.param.name); });

// An ad that cannot open does not keep the screen for itself.
TEST_F(AdFormatsTest, AFullScreenAdThatFailsToOpenLeavesTheScreenFree) {
    StartReady();
    // With no presenter the network has nowhere to open the ad, so the show fails although the
    // load succeeded.
    network->SetPresenter(nullptr);
    manager->ShowInterstitial();
    Step(2);
    // An assertion and not an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(log_.Errors().empty());
    EXPECT_EQ(log_.Errors().back(), std::string(AdmobInterstitial::kTexts.failedToOpenPrefix) +
                                        SimulatedAdNetwork::kNoScreen);
    network->SetPresenter(presenter);
    manager->ShowRewarded([](RewardedStatus) {});
    EXPECT_TRUE(presenter->IsFullScreenAdShown());
    // Had the failed interstitial still held the screen, the rewarded request would have been
    // refused with this line.
    EXPECT_EQ(Logged(AdmobRewarded::kTexts.screenTaken), 0u);
}

}  // namespace

}  // namespace cubefly::test
