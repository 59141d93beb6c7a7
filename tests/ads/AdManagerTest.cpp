// The ad policy: the interstitial interval, the rewarded flow and its
// outcomes, and the format switches, against the simulated network.
#include <optional>
#include <vector>

#include "ads/AdmobRewarded.h"
#include "tests/ads/AdsFixture.h"

namespace cubefly::test {

namespace {

using nlohmann::json;

class AdManagerTest : public AdsFixture {};

TEST_F(AdManagerTest, FirstInterstitialShowsAtOnceThenTheIntervalDropsRequests) {
    StartReady({{"delayShowInterstitial", 30.0}});
    ASSERT_TRUE(adapter->IsInterstitialAvailable());

    manager->ShowInterstitial();
    EXPECT_TRUE(presenter->IsFullScreenAdShown());
    // The countdown starts from the full interval at the show itself; no frame has been stepped
    // since.
    EXPECT_FLOAT_EQ(manager->GetRemainingDelayShowInterstitial(), 30.0f);
    CloseAd();
    StepSeconds(10.0f);  // the close reloads; 10 s of the interval pass
    ASSERT_TRUE(adapter->IsInterstitialAvailable());

    // Empties the log, so the skip counts below cover only the requests that follow.
    log_.Clear();
    manager->ShowInterstitial();
    EXPECT_EQ(Logged(AdManager::kSkipInterstitialLog), 1u);
    EXPECT_FALSE(presenter->IsFullScreenAdShown());

    // 10 + 20.5 = 30.5 s since the first show, just past the interval of 30.
    StepSeconds(20.5f);  // the rest of the interval
    manager->ShowInterstitial();
    EXPECT_TRUE(presenter->IsFullScreenAdShown());
    // Still the one line from the refused request: the show that went through added none.
    EXPECT_EQ(Logged(AdManager::kSkipInterstitialLog), 1u);
}

TEST_F(AdManagerTest, NothingLoadedRequestsALoadAndLeavesTheCountdown) {
    StartReady({{"delayShowInterstitial", 30.0}});
    manager->ShowInterstitial();
    CloseAd();  // the reload is under way, nothing is held
    ASSERT_FALSE(adapter->IsInterstitialAvailable());
    const float countdown = manager->GetRemainingDelayShowInterstitial();
    // Read after the close, so the reload it started is already included and the request below
    // accounts for the one extra.
    const int loads = network->LoadRequestCount();

    // The countdown is still running here, yet the missing ad decides the result: a load is
    // requested and no skip line is logged.
    manager->ShowInterstitial();
    EXPECT_EQ(network->LoadRequestCount(), loads + 1);
    EXPECT_FLOAT_EQ(manager->GetRemainingDelayShowInterstitial(), countdown);
    EXPECT_EQ(Logged(AdManager::kSkipInterstitialLog), 0u);
    EXPECT_FALSE(presenter->IsFullScreenAdShown());
}

TEST_F(AdManagerTest, WithNoIntervalEveryLoadedInterstitialShows) {
    StartReady({{"delayShowInterstitial", 0.0}});
    for (int shown = 0; shown < 3; ++shown) {
        manager->ShowInterstitial();
        EXPECT_TRUE(presenter->IsFullScreenAdShown()) << "show " << shown;
        CloseAd();
        // Lets the reload finish; without it the next round would find nothing loaded and only
        // request a load.
        StepSeconds(1.0f);
    }
    EXPECT_EQ(Logged("Showing interstitial ad."), 3u);
    EXPECT_EQ(Logged(AdManager::kSkipInterstitialLog), 0u);
}

// The outcome reaches the caller when the ad closes; a new load is requested
// before it does.
struct RewardedCase {
    const char* name;
    // Time on screen before the close; the reward line is expected only above five seconds.
    float watchSeconds;
    // Makes the network report the reward after the close instead of before it.
    bool rewardAfterClose;
    RewardedStatus expected;
};

class RewardedOutcome : public AdsFixture, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOutcome, IsDecidedAtTheClose) {
    const RewardedCase& c = GetParam();
    StartReady({{"network", {{"rewardAfterClose", c.rewardAfterClose}}}});
    ASSERT_TRUE(adapter->IsRewardedAvailable());
    std::vector<RewardedStatus> outcomes;
    // Written inside the callback, so it keeps the number of load lines at the moment the outcome
    // arrived, not at the end of the test.
    size_t loadsLoggedBeforeCallback = 0;
    manager->ShowRewarded([&](RewardedStatus status) {
        outcomes.push_back(status);
        loadsLoggedBeforeCallback = Logged("Loading rewarded ad.");
    });
    ASSERT_TRUE(presenter->IsFullScreenAdShown());
    // Opening the ad reports nothing yet; the outcome has to wait for the close.
    EXPECT_TRUE(outcomes.empty());
    StepSeconds(c.watchSeconds);
    CloseAd();
    Step(2);

    EXPECT_EQ(outcomes, std::vector<RewardedStatus>{c.expected});
    EXPECT_EQ(loadsLoggedBeforeCallback, 2u) << "the first load and the one after the close";
    const bool rewardLogged = Logged("Rewarded ad granted a reward: 5 errors") == 1;
    EXPECT_EQ(rewardLogged, c.watchSeconds > 5.0f);
    if (rewardLogged) {
        // LoggedInOrder is true when the close line precedes the reward line, so it must equal
        // rewardAfterClose. Without a reward there is no second line to order, hence the
        // condition.
        EXPECT_EQ(LoggedInOrder({"Rewarded ad full screen content closed.",
                                 "Rewarded ad granted a reward: 5 errors"}),
                  c.rewardAfterClose);
    }
}

// The first case closes at 2 s, short of the reward. The other two both watch for 6 s and differ
// only in when the reward is reported: after the close it comes too late, and the caller is told
// UserCancel although the reward line is logged.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedOutcome,
                         ::testing::Values(RewardedCase{"ClosedEarly", 2.0f, false,
                                                        RewardedStatus::UserCancel},
                                           RewardedCase{"WatchedToTheReward", 6.0f, false,
                                                        RewardedStatus::UserEarnedReward},
                                           RewardedCase{"RewardReportedAfterTheClose", 6.0f, true,
                                                        RewardedStatus::UserCancel}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdManagerTest, RewardedWithNothingLoadedAnswersAtOnceAndRequestsALoad) {
    // A fill rate of zero leaves the loads without an ad, so the setup ends with nothing to show.
    StartReady({{"network", {{"fillRate", 0.0}}}});
    ASSERT_FALSE(adapter->IsRewardedAvailable());
    const int loads = network->LoadRequestCount();
    // Stays empty until the callback runs. No frame is stepped before the check, so a late answer
    // would fail it.
    std::optional<RewardedStatus> outcome;
    manager->ShowRewarded([&](RewardedStatus status) { outcome = status; });
    EXPECT_EQ(outcome, RewardedStatus::AdNotAvailable);
    EXPECT_EQ(network->LoadRequestCount(), loads + 1);
}

// With the format off the callback is dropped, not answered with AdNotAvailable, so a caller must
// not depend on an outcome in order to go on.
TEST_F(AdManagerTest, RewardedOffNeverCallsBack) {
    StartReady({{"enableRewarded", false}});
    int calls = 0;
    manager->ShowRewarded([&](RewardedStatus) { ++calls; });
    // Longer than the five seconds a reward takes, so a show running unnoticed would have time to
    // report.
    StepSeconds(7.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(presenter->IsFullScreenAdShown());
}

TEST_F(AdManagerTest, FormatsSwitchedOffAreNeverCreatedLoadedOrShown) {
    StartReady({{"enableBanner", false},
                {"enableInterstitial", false},
                {"enableRewarded", false},
                {"enableAppOpenAd", false}});
    // Initialization must have succeeded, or the absent ads below would say nothing about the
    // switches.
    ASSERT_EQ(AdmobManager::GetInitializationState(), std::optional<bool>(true));
    manager->ShowBanner();
    manager->ShowInterstitial();
    manager->ShowAppOpenAdIfAvailable();
    StepSeconds(1.0f);
    EXPECT_EQ(adapter->GetBanner(), nullptr);
    EXPECT_EQ(adapter->GetInterstitial(), nullptr);
    EXPECT_EQ(adapter->GetRewarded(), nullptr);
    EXPECT_EQ(adapter->GetAppOpenAd(), nullptr);
    // The count covers the setup as well, so neither the start nor the three requests above asked
    // for a load.
    EXPECT_EQ(network->LoadRequestCount(), 0);
    EXPECT_EQ(presenter->GetBannerStrip(), nullptr);
    EXPECT_FALSE(presenter->IsFullScreenAdShown());
}

}  // namespace

}  // namespace cubefly::test
