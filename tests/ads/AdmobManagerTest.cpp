// The adapter: start-up with consent and the guarded initialisation, the
// content rating under review, the foreground app-open rule, and the load
// conditions of its formats.
#include <optional>
#include <string>

#include "ads/AdmobAppOpenAd.h"
#include "ads/AdmobBanner.h"
#include "platform/ads/AdsSdk.h"
#include "platform/ads/ConsentSdk.h"
#include "tests/ads/AdsFixture.h"

namespace cubefly::test {

namespace {

using nlohmann::json;

class AdmobManagerTest : public AdsFixture {};

TEST_F(AdmobManagerTest, FirstRunWithConsentRequiredWaitsForTheDialogAndReturningUserStartsAtOnce) {
    const json consent = {{"network", {{"consentRequired", true}}}};
    Start(consent);
    manager->Init(false);
    // Sixty frames pass so that the zero counts below mean the start is held back by the
    // unanswered form, not merely that it is late.
    StepSeconds(1.0f);
    EXPECT_EQ(network->InitializeCount(), 0);
    EXPECT_EQ(Logged(AdmobManager::kInitializingLog), 0u);
    ASSERT_TRUE(presenter->IsConsentFormShown());
    EXPECT_EQ(adapter->GetBanner(), nullptr) << "no format before consent";

    // Press already runs two frames, one for down and one for up; the two further frames let the
    // answer work through to the SDK start and the banner.
    Press(presenter->GetConsentButton(true));
    Step(2);
    EXPECT_FALSE(presenter->IsConsentFormShown());
    EXPECT_TRUE(LoggedInOrder({"Gathering consent.", "Google Mobile Ads consent updated: Obtained",
                               AdmobManager::kInitializingLog,
                               "Adapter cubefly.SimulatedAdNetwork is Ready",
                               AdmobManager::kInitCompleteLog, "Creating banner view."}));
    EXPECT_EQ(network->InitializeCount(), 1);
    EXPECT_EQ(GetEngine().Context().Consent().GetConsentStatus(), ConsentStatus::Obtained);

    // The next run finds the stored status: the SDK starts inside Init, and
    // the consent answer that follows starts nothing more.
    Restart(consent);
    // Restart has cleared the log and replaced the context, so the counts of 1 below belong to
    // this run. No frame runs between this call and the next two checks.
    manager->Init(false);
    EXPECT_EQ(Logged(AdmobManager::kInitializingLog), 1u);
    EXPECT_EQ(network->InitializeCount(), 1);
    StepSeconds(1.0f);
    EXPECT_FALSE(presenter->IsConsentFormShown());
    EXPECT_EQ(Logged("Google Mobile Ads consent updated: Obtained"), 1u);
    EXPECT_EQ(Logged(AdmobManager::kInitializingLog), 1u);
    EXPECT_EQ(Logged(AdmobManager::kInitCompleteLog), 1u);
    EXPECT_EQ(network->InitializeCount(), 1);
}

TEST_F(AdmobManagerTest, AConsentFormThatCannotShowLeavesTheSdkUninitialised) {
    Start({{"network", {{"consentRequired", true}}}});
    // Detached between Start, which asserts that a presenter exists, and Init, which leads to the
    // form.
    network->SetPresenter(nullptr);  // no screen for the form
    manager->Init(false);
    StepSeconds(1.0f);
    const std::string error = SimulatedAdNetwork::kNoFormScreen;
    EXPECT_TRUE(LoggedInOrder({"ConsentForm.LoadAndShowConsentFormIfRequired error: " + error,
                               "Failed to gather consent with error: " + error}));
    EXPECT_EQ(network->InitializeCount(), 0);
    EXPECT_EQ(AdmobManager::GetInitializationState(), std::nullopt);
    EXPECT_EQ(adapter->GetBanner(), nullptr);
}

TEST_F(AdmobManagerTest, ReviewFlagSetsThePgRatingBeforeInitialising) {
    // Restart also serves the first pass, where the teardown has only null pointers to reset. The
    // true pass comes first, so the false pass also shows that the rating is not carried over into
    // a new run.
    for (const bool review : {true, false}) {
        Restart();
        manager->Init(review);
        StepSeconds(0.2f);
        EXPECT_EQ(GetEngine().Context().Ads().GetRequestConfiguration().maxAdContentRating,
                  review ? MaxAdContentRating::PG : MaxAdContentRating::Unspecified);
        EXPECT_EQ(Logged(AdmobManager::kSetRatingLog), review ? 1u : 0u);
        EXPECT_EQ(Logged(AdmobManager::kInitializingLog), 1u);
        if (review) {
            EXPECT_TRUE(
                LoggedInOrder({AdmobManager::kSetRatingLog, AdmobManager::kInitializingLog}));
        }
        EXPECT_TRUE(network->IsAppPauseOnFullScreenAd());
        EXPECT_TRUE(network->IsRaisingAdEventsOnMainThread());
    }
}

// Back in the foreground some minutes after an interstitial.
struct ForegroundCase {
    const char* name;
    double minutes;
    // Gives the network a load error, so no format obtains an ad and the interstitial step is
    // skipped.
    bool loadsFail;
    // Kept apart from the time limit because the rule can be met and still find no ad loaded.
    bool appOpenShown;
};

class ForegroundRule : public AdsFixture, public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(ForegroundRule, ShowsAnAppOpenAdOnlyAfterThreeMinutes) {
    const ForegroundCase& c = GetParam();
    StartReady({{"network", {{"loadError", c.loadsFail ? "Simulated outage" : ""}}}});
    if (!c.loadsFail) {
        manager->ShowInterstitial();
        CloseAd();
        StepSeconds(1.0f);
    }
    // Read before the clock moves. With failing loads no ad has been shown, so this is only a
    // baseline that must stay unchanged.
    const double shownAt = adapter->GetLastShowFullScreenAd();
    clock->Advance(c.minutes * 60.0);
    log_.Clear();
    // Pause and resume come back to back, and no frame follows before the checks, so the adapter
    // has to react within these calls.
    GetEngine().SetApplicationPaused(true);
    GetEngine().SetApplicationPaused(false);

    // The line marks that the time limit was passed, not that an ad appeared: the failing case at
    // 4 minutes logs it once yet shows nothing.
    EXPECT_EQ(Logged(AdmobManager::kForegroundLog), c.minutes > 3.0 ? 1u : 0u);
    EXPECT_EQ(presenter->IsFullScreenAdShown(), c.appOpenShown);
    if (c.appOpenShown) {
        // An app-open ad itself counts as a full-screen showing, so the stamp moves to the
        // present; when nothing is shown the old stamp must survive.
        EXPECT_DOUBLE_EQ(adapter->GetLastShowFullScreenAd(), clock->LocalSeconds());
    } else {
        EXPECT_DOUBLE_EQ(adapter->GetLastShowFullScreenAd(), shownAt);
    }
    if (c.loadsFail) {
        EXPECT_TRUE(LoggedInOrder({AdmobManager::kForegroundLog, "App open ad is not ready yet.",
                                   "Loading app open ad."}));
        EXPECT_TRUE(log_.Errors().empty() ||
                    log_.Errors().front() != "App open ad is not ready yet.")
            << "the app-open not-ready text is an ordinary line";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ForegroundRule,
                         ::testing::Values(ForegroundCase{"TwoMinutes", 2.0, false, false},
                                           ForegroundCase{"FourMinutesWithAFreshAd", 4.0, false,
                                                          true},
                                           ForegroundCase{"FourMinutesWithNone", 4.0, true, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(AdmobManagerTest, LoadRewardedKeepsAReadyAdWhileLoadInterstitialReplacesIt) {
    StartReady();
    ASSERT_TRUE(adapter->IsRewardedAvailable());
    ASSERT_TRUE(adapter->IsInterstitialAvailable());
    log_.Clear();
    // StartReady has made requests of its own, so later counts are taken relative to this one.
    const int loads = network->LoadRequestCount();

    adapter->LoadRewarded();
    EXPECT_EQ(network->LoadRequestCount(), loads);
    EXPECT_TRUE(adapter->IsRewardedAvailable());

    // The held ad is given up as soon as the call is made, so the format stays empty until the
    // reply; the fixture's latency is 0.5 s, which the one-second wait below covers.
    adapter->LoadInterstitial();
    EXPECT_EQ(network->LoadRequestCount(), loads + 1);
    EXPECT_TRUE(LoggedInOrder({"Destroying interstitial ad.", "Loading interstitial ad."}));
    EXPECT_FALSE(adapter->IsInterstitialAvailable());
    StepSeconds(1.0f);
    EXPECT_TRUE(adapter->IsInterstitialAvailable());

    // Two requests under way answer twice: the first ad is released when the
    // second arrives, so the format never holds two.
    log_.Clear();
    // The first call drops the ready ad and the second finds none to drop, which is why one
    // destroy line precedes two loading lines.
    adapter->LoadInterstitial();
    adapter->LoadInterstitial();
    StepSeconds(1.0f);
    EXPECT_TRUE(LoggedInOrder({"Destroying interstitial ad.", "Loading interstitial ad.",
                               "Loading interstitial ad.", "Interstitial ad loaded",
                               "Destroying interstitial ad.", "Interstitial ad loaded"}));
    EXPECT_TRUE(adapter->IsInterstitialAvailable());
}

TEST_F(AdmobManagerTest, AnEmptyBannerIdCreatesTheComponentButNeverLoads) {
    StartReady({{"androidBannerId", ""}});
    // The component and its view are separate: GetBanner is non-null once initialisation is
    // through, while GetBannerView stays null here because no view was created.
    ASSERT_NE(adapter->GetBanner(), nullptr);
    EXPECT_EQ(adapter->GetBanner()->GetBannerView(), nullptr);
    EXPECT_EQ(Logged(AdmobBanner::kCreatingLog), 0u);
    EXPECT_EQ(Logged(AdmobBanner::kLoadingLog), 0u);
    EXPECT_EQ(Logged(AdmobBanner::kShowingLog), 0u);
    EXPECT_EQ(presenter->GetBannerStrip(), nullptr);
}

}  // namespace

}  // namespace cubefly::test
