/*
 * Boots the whole game in one process against a loopback HTTP server and judges the boot by the
 * lines it logs and the game time it takes. A case that needs an answer routes it on the server
 * first, then Start writes the settings file with the configuration address and brings up the
 * runtime, and StepUntilBooted drives frames until the boot routine reports. Both clocks matter:
 * frames advance game time by a fixed step, while the server answers in real time. The cases cover
 * no address, a request that ends before the boot's 3 s wait does, and one that ends after it.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <thread>

#include "app/ConfigManager.h"
#include "game/GameManager.h"
#include "scenes/GameRuntime.h"
#include "tests/config/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::LoopbackHttpServer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

constexpr float kDt = 1.0f / 60.0f;
// Advertising's first line when the boot hands over to it, and its line for
// a version under review.
constexpr const char* kAdsStarted = "Google Mobile Ads gathering consent.";
constexpr const char* kReviewRating = "Set MaxAdContentRating.PG";

// Leaves the remaining fields at their defaults; the late-answer case sets its delay on the
// returned value.
LoopbackHttpServer::Answer Answer(int status, std::string body) {
    LoopbackHttpServer::Answer answer;
    answer.status = status;
    answer.body = std::move(body);
    return answer;
}
// Written into the settings as the running version. A served review version must equal it exactly:
// "2.4.0" puts the app in review, "2.4.0 " with a trailing blank does not.
constexpr const char* kVersion = "2.4.0";

// The whole app from its first scene, with the configuration address of the case.
class Boot : public ::testing::Test {
protected:
    // Call it after the routes are set, because the boot sends its request on its own. It returns
    // void because ASSERT_TRUE compiles only in such a function.
    void Start(const std::string& configUrl) {
        // The address is pasted into the JSON without escaping, so it must hold no quotes or
        // backslashes.
        test::WriteFile(dir / "settings.json", "{\"configUrl\": \"" + configUrl +
                                                   "\", \"version\": \"" + kVersion + "\"}");
        GameRuntimeOptions options;
        options.dataDir = dir / "data";
        options.resourceRoot = CUBEFLY_SOURCE_DIR;
        options.settingsFile = dir / "settings.json";
        options.logToFile = false;
        options.services.audio.output = AudioSettings::Output::Silent;
        runtime = std::make_unique<GameRuntime>(std::move(options));
        ASSERT_TRUE(runtime->IsReady());
        runtime->Start();
    }
    // The lines of the boot: the configuration's and the boot routine's.
    std::vector<std::string> BootLines() {
        std::vector<std::string> lines;
        for (const auto& line : log.Lines()) {
            // The search is case-sensitive, so leaving out the first letter lets one fragment
            // match both "Load config" and "Config url empty".
            if (line.text.find("onfig") != std::string::npos ||
                line.text.find("isLoadConfig") != std::string::npos) {
                lines.push_back(line.text);
            }
        }
        return lines;
    }
    // Steps until the boot routine has logged its line; returns the game time.
    double StepUntilBooted(double limit = 10.0) {
        // The limit is game time: 10 s is about 600 steps of 1/60 s. The 1 ms sleep gives the
        // server real time to answer between frames. If the line is already logged, no frame is
        // stepped.
        while (log.Count("isLoadConfigDone") == 0 && runtime->GetEngine().Time() < limit) {
            runtime->Step(kDt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return runtime->GetEngine().Time();
    }

    test::TempDir dir;
    test::LogCapture log;
    LoopbackHttpServer server;
    // Declared last so that it is destroyed first, while the server, the log capture and the data
    // directory still exist.
    std::unique_ptr<GameRuntime> runtime;
};

TEST_F(Boot, WithoutAnAddressBootsAtTheFirstCheckAndLoadsTheGame) {
    Start("");
    const double booted = StepUntilBooted();
    // 0.1 s is six frames, far below the 3 s wait, so the boot cannot have waited for the
    // time-out.
    EXPECT_LT(booted, 0.1);
    EXPECT_THAT(BootLines(), ElementsAre("Load config", "Config url empty",
                                         "isLoadConfigDone: True, isLoadConfigTimeout: False"));
    EXPECT_FALSE(ConfigManager::Instance()->IsInReview());
    EXPECT_EQ(log.Count(kAdsStarted), 1u);  // in the same frame as the boot line
    // The game scene is not expected in the boot frame itself; these frames leave room for the
    // change.
    for (int i = 0; i < 3; ++i) {
        runtime->Step(kDt);
    }
    ASSERT_NE(GameManager::Instance(), nullptr);
    EXPECT_EQ(runtime->GetEngine().GetActiveScene().GetName(), "Game");
    EXPECT_EQ(runtime->GetPlatform().GetDevice().GetScreenSleepTimeout(), Device::kNeverSleep);
}

// One way a request can end. With closedPort set, the status and body play no part, because the
// address then leads to a port other than the server's.
struct ConfigCase {
    const char* name;
    int status;
    std::string body;
    bool closedPort;
    const char* logFragment;
    bool inReview;
};

class BootWithConfig : public Boot, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(BootWithConfig, GoesOnAsSoonAsTheRequestEnds) {
    const ConfigCase& c = GetParam();
    server.Route("/config.json", Answer(c.status, c.body));
    const std::string url =
        c.closedPort ? "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) +
                           "/config.json"
                     : server.Url("/config.json");
    Start(url);
    const double booted = StepUntilBooted();
    // Below the 3 s time-out, so it is the end of the request, good or bad, that let the boot go
    // on.
    EXPECT_LT(booted, 3.0);
    const auto lines = BootLines();
    ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "Load config");
    // Only a fragment is compared, since the text after an error prefix comes from the HTTP or
    // JSON layer.
    EXPECT_THAT(lines[1], HasSubstr(c.logFragment));
    EXPECT_EQ(lines[2], "isLoadConfigDone: True, isLoadConfigTimeout: False");
    EXPECT_EQ(ConfigManager::Instance()->IsInReview(), c.inReview);
    EXPECT_EQ(log.Count(kAdsStarted), 1u);
    // The rating line shows that the configuration was in force before advertising started, not
    // merely by the end of the test.
    EXPECT_EQ(log.Count(kReviewRating), c.inReview ? 1u : 0u);
}

// The last argument turns each case's name into the test's suffix, such as ".../InReview", so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, BootWithConfig,
    ::testing::Values(ConfigCase{"InReview", 200, "{\"androidReviewVersion\": \"2.4.0\"}", false,
                                 "Load config success", true},
                      ConfigCase{"OtherVersion", 200, "{\"androidReviewVersion\": \"2.4.0 \"}",
                                 false, "Load config success", false},
                      ConfigCase{"HttpError", 500, "oops", false, "Load config error: ", false},
                      ConfigCase{"ClosedPort", 200, "", true, "Load config error: ", false},
                      ConfigCase{"Malformed", 200, "{\"androidReviewVersion\": ", false,
                                 "Parse config error: ", false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(Boot, ALateAnswerMissesTheBootButIsStillInstalled) {
    LoopbackHttpServer::Answer late = Answer(200, "{\"androidReviewVersion\": \"2.4.0\"}");
    late.delay = std::chrono::milliseconds(1500);
    server.Route("/config.json", late);
    Start(server.Url("/config.json"));
    // Game time runs far ahead of the server's real-time delay.
    const double booted = StepUntilBooted(2.9);
    EXPECT_EQ(log.Count(kAdsStarted), 0u);  // not before the time-out
    // Stepping stops at the first frame at or past 2.9 s, at most about 2.917 s, so this holds
    // just short of the time-out.
    EXPECT_LT(booted, 3.0);
    // The second call carries on from the frame where the first stopped, so the result is still
    // counted from the start of the game.
    EXPECT_NEAR(StepUntilBooted(), 3.0, 0.1);  // 3 s after the boot routine began
    EXPECT_EQ(log.Count(kAdsStarted), 1u);
    EXPECT_EQ(log.Count(kReviewRating), 0u);  // the late answer came too late
    EXPECT_EQ(log.Count("isLoadConfigDone: False, isLoadConfigTimeout: True"), 1u);
    EXPECT_FALSE(ConfigManager::Instance()->IsInReview());
    // Only real time matters here: 400 rounds of 10 ms give the answer at least 4 s, well over its
    // 1.5 s delay.
    for (int i = 0; i < 400 && log.Count("Load config success") == 0; ++i) {
        runtime->Step(kDt);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(log.Count("Load config success"), 1u);
    EXPECT_TRUE(ConfigManager::Instance()->IsInReview());
}

}  // namespace
}  // namespace cubefly
