/*
 * Checks which analytics events leave the game, with which parameters, and what reaches the events
 * file. Boot installs a local SDK whose listener copies each event into a list, and every test
 * then drives frames by hand. The dependency check needs two frames, one to ask and one for the
 * answer, so tests that expect events run both before sending. Events go out through the manager
 * or through the Analytics and Tracking functions, which are handed no SDK and depend on the one
 * installed in the context.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "analytics/Analytics.h"
#include "analytics/FirebaseManager.h"
#include "analytics/Tracking.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/analytics/LocalAnalyticsSdk.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using P = AnalyticsParameter;

constexpr float kDt = 1.0f / 60.0f;

class AnalyticsEvents : public ::testing::Test {
protected:
    void Boot(DependencyStatus status, bool withManager = true) {
        sdk = std::make_unique<LocalAnalyticsSdk>(dir / LocalAnalyticsSdk::kEventsFile, status);
        sdk->SetListener([this](const AnalyticsEvent& event) { sent.push_back(event); });
        // The context gets a plain pointer; the fixture keeps ownership of the SDK.
        context.InstallAnalytics(sdk.get());
        if (withManager) {
            manager = engine.CreateNode("firebase")->AddComponent<FirebaseManager>();
        }
    }
    // The frame loop polls the platform's services, then steps the engine.
    void Frame() {
        sdk->Poll();
        engine.Step(kDt);
    }
    // The SDK is declared after the context and so is destroyed before it; detaching here keeps
    // the context from holding a pointer to a dead SDK.
    void TearDown() override { context.InstallAnalytics(nullptr); }

    test::TempDir dir;
    test::LogCapture log;
    RunContext context{PlatformOptions{dir / "data", dir.Path(), false}, test::QuietServices()};
    std::unique_ptr<LocalAnalyticsSdk> sdk;
    // Declared after the context it points to, so it is destroyed first.
    Engine engine{&context};
    FirebaseManager* manager = nullptr;
    std::vector<AnalyticsEvent> sent;
};

TEST_F(AnalyticsEvents, NothingIsSentBeforeTheCheckAnswersAndNothingIsQueued) {
    Boot(DependencyStatus::Available);
    Frame();  // the check is asked before the manager's first frame
    manager->LogEvent("early");
    manager->LogAdRevenue("banner", "unit", 0.5);
    Analytics::GameEnd(3, 40, Analytics::kResultWin, 10.0f, 2.5f, false);
    Tracking::InterstitialImpression();
    EXPECT_FALSE(manager->IsInitialized());
    Frame();  // the answer arrives
    EXPECT_TRUE(manager->IsInitialized());
    // The whole list is compared, so a second start or any other information line would fail as
    // well.
    EXPECT_EQ(log.Infos(), std::vector<std::string>{"InitializeFirebase"});
    // Checked after the answer has arrived: the early events were dropped, not held back for later
    // delivery.
    EXPECT_TRUE(sent.empty());
}

TEST_F(AnalyticsEvents, LogEventSendsTextParametersInInsertionOrder) {
    Boot(DependencyStatus::Available);
    Frame();
    Frame();
    manager->LogEvent("bare", {});
    // The names are deliberately out of alphabetical order; a sorted container would send alpha
    // first.
    manager->LogEvent("pair", {{"zeta", "1"}, {"alpha", "two"}});
    manager->LogAdRevenue("interstitial", "unit-7", 0.0123);
    Tracking::InterstitialImpression();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].name, "bare");
    EXPECT_TRUE(sent[0].parameters.empty());
    EXPECT_EQ(sent[1].parameters, (std::vector<P>{P::Text("zeta", "1"), P::Text("alpha", "two")}));
    EXPECT_EQ(sent[2].name, "ad_impression");
    // Kinds matter as well as values: the revenue stays a double, while the five other parameters
    // are text.
    EXPECT_EQ(
        sent[2].parameters,
        (std::vector<P>{P::Text("ad_platform", "Admob"), P::Text("ad_source", "Admob"),
                        P::Text("ad_unit_name", "unit-7"), P::Text("ad_format", "interstitial"),
                        P::Double("value", 0.0123), P::Text("currency", "USD")}));
    EXPECT_EQ(sent[3].name, "interstitial_impression");
    EXPECT_TRUE(sent[3].parameters.empty());
}

TEST_F(AnalyticsEvents, GameEndCarriesItsSixParametersWithExactValues) {
    Boot(DependencyStatus::Available);
    Frame();
    Frame();
    // The zero score and zero average must still be sent, and the flag true has to arrive as the
    // integer 1.
    Analytics::GameEnd(12, 0, Analytics::kResultLose, 12.3f, 0.0f, true);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "game_end");
    // The nearest float to 12.3 is about 12.30000019, and widening keeps that value, so a
    // comparison with the literal 12.3 would fail.
    const double widened = static_cast<double>(12.3f);
    EXPECT_NE(widened, 12.3);  // the float's own value, not the decimal
    EXPECT_EQ(
        sent[0].parameters,
        (std::vector<P>{P::Integer("level", 12), P::Integer("score", 0), P::Text("result", "lose"),
                        P::Double("game_duration", widened),
                        P::Double("average_move_duration", 0.0), P::Integer("hard_mode", 1)}));
}

TEST_F(AnalyticsEvents, TheEventsFileHoldsOneJsonLinePerEventWithKinds) {
    Boot(DependencyStatus::Available);
    Frame();
    Frame();
    Analytics::SelectTheme(1000);
    Analytics::GameEnd(5, 144, Analytics::kResultWin, 13.2f, 1.1f, false);
    // The SDK is still alive here, so each event must have reached the file without waiting for a
    // close.
    std::istringstream lines(test::ReadFile(dir / LocalAnalyticsSdk::kEventsFile));
    std::vector<nlohmann::json> records;
    for (std::string line; std::getline(lines, line);) {
        records.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0]["event"], "select_theme");
    EXPECT_EQ(records[0]["params"][0],
              nlohmann::json({{"name", "theme_index"}, {"kind", "int"}, {"value", 1000}}));
    EXPECT_TRUE(records[0].contains("time"));
    // Indexes follow the sending order of GameEnd: 2 is the result and 3 is the game duration.
    EXPECT_EQ(records[1]["params"][2]["kind"], "text");
    EXPECT_EQ(records[1]["params"][3]["kind"], "double");
    // Written with enough digits to read back the very same double.
    EXPECT_EQ(records[1]["params"][3]["value"].get<double>(), static_cast<double>(13.2f));
}

class UnavailableDependencies : public AnalyticsEvents,
                                public ::testing::WithParamInterface<DependencyStatus> {};

TEST_P(UnavailableDependencies, OneErrorNamingTheStatusThenSilenceForTheRun) {
    Boot(GetParam());
    // The answer comes in the second frame; the three after it would expose an error that repeats.
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    const std::string expected = std::string("Could not resolve all Firebase dependencies: ") +
                                 std::string(DependencyStatusName(GetParam()));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{expected});
    EXPECT_FALSE(manager->IsInitialized());
    manager->LogEvent("x", {{"a", "b"}});
    manager->LogAdRevenue("banner", "u", 1.0);
    Tracking::InterstitialImpression();
    Analytics::GameEnd(1, 10, Analytics::kResultWin, 1.0f, 1.0f, false);
    Analytics::SelectTheme(2);
    EXPECT_TRUE(sent.empty());
    // The file must be absent, not merely empty.
    EXPECT_FALSE(std::filesystem::exists(dir / LocalAnalyticsSdk::kEventsFile));
}

INSTANTIATE_TEST_SUITE_P(Statuses, UnavailableDependencies,
                         ::testing::Values(DependencyStatus::UnavailableMissing,
                                           DependencyStatus::UnavailableUpdateRequired,
                                           DependencyStatus::UnavailableOther),
                         [](const auto& tc) {
                             // GoogleTest builds test names from this text, so status names must
                             // be unique and hold only letters, digits and underscores.
                             return std::string(DependencyStatusName(tc.param));
                         });

TEST_F(AnalyticsEvents, WithoutAManagerImpressionsAreNotSent) {
    Boot(DependencyStatus::Available, /*withManager=*/false);
    Frame();
    Tracking::InterstitialImpression();
    EXPECT_TRUE(sent.empty());
}

TEST(DependencyStatusNames, RoundTripAndUnknownNamesFallBack) {
    for (auto status : {DependencyStatus::Available, DependencyStatus::UnavailablePermission,
                        DependencyStatus::UnavailableUpdating}) {
        // Starts at the opposite of the expected result, here and below, so a flag left untouched
        // fails the test.
        bool known = false;
        EXPECT_EQ(DependencyStatusFromName(DependencyStatusName(status), &known), status);
        EXPECT_TRUE(known);
    }
    bool known = true;
    // The fallback is also a genuine status, so only the flag tells an unknown name from a real
    // UnavailableOther.
    EXPECT_EQ(DependencyStatusFromName("Sideways", &known), DependencyStatus::UnavailableOther);
    EXPECT_FALSE(known);
}

}  // namespace
}  // namespace cubefly
