/*
 * Runs the configuration download against a loopback server and checks what it logs, how often its
 * callback runs and whether the running version ends up marked as in review. Load sets the
 * address, starts the download and steps the engine on real time; a poller registered with the
 * engine moves HTTP along in each frame, so no answer arrives unless frames are stepped.
 * NewManager gives a test a manager with no earlier configuration, while a test that skips it
 * keeps the one in force. Log, callback count and completion time live in the fixture and carry
 * over between loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/ConfigManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "tests/config/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Answer = test::LoopbackHttpServer::Answer;

// Given to the platform options as the running version. Review needs an exact match, so a blank at
// either end or a different case is enough to miss it.
constexpr const char* kVersion = "1.4.0-Beta";

// Runs the same parser on the same text to get its message, so the expected log does not depend on
// the library's wording. Text that parses gives a placeholder, which makes a wrongly chosen case
// fail visibly.
std::string ParserMessage(const std::string& text) {
    try {
        const auto parsed = nlohmann::json::parse(text);
        return "(parsed " + parsed.dump() + ")";
    } catch (const nlohmann::json::parse_error& e) {
        return e.what();
    }
    return "(parsed)";
}

class ConfigManagerTest : public ::testing::Test {
protected:
    ConfigManagerTest()
        : context_(PlatformOptions{dir_.Path(), dir_.Path(), false, kVersion}, Options()) {
        // As the run does: HTTP is polled first thing in every frame.
        engine_.AddPoller([this] { context_.Http().Poll(); });
        manager_ = engine_.CreateNode("managers")->AddComponent<ConfigManager>();
    }

    static PlatformServicesOptions Options() {
        PlatformServicesOptions options;
        options.audio.output = AudioSettings::Output::Silent;
        return options;
    }

    // A fresh manager: nothing of an earlier download carries over.
    void NewManager() {
        // The step lets the destruction take effect before the next manager is made. The log is
        // cleared last, so nothing written during the change counts towards the next load.
        manager_->GetNode().Destroy();
        engine_.Step(0.01f);
        manager_ = engine_.CreateNode("managers")->AddComponent<ConfigManager>();
        log_.Clear();
        callbacks_ = 0;
    }

    // Starts a load, then steps frames on real time (game time follows the wall
    // clock, as on a device) until the callback has run or `limit` is over.
    // Returns the game time at which the callback ran.
    std::optional<double> Load(const std::string& url, std::chrono::milliseconds limit = 5000ms) {
        manager_->configUrl = url;
        // A time left over from an earlier load would look like an answer to this one and end the
        // wait at once.
        doneAt_.reset();
        manager_->LoadConfig([this] {
            ++callbacks_;
            doneAt_ = engine_.Time();
        });
        // No frame has been stepped yet, so a time set by now means that the callback ran inside
        // LoadConfig.
        answeredInside_ = doneAt_.has_value();
        if (answeredInside_) {
            return doneAt_;
        }
        const auto start = Clock::now();
        auto last = start;
        while (!doneAt_ && Clock::now() - start < limit) {
            std::this_thread::sleep_for(2ms);
            const auto now = Clock::now();
            const auto frameStart = Clock::now();
            // The step is the real time since the last frame, including the sleep, so game time
            // keeps pace with the server's delays.
            engine_.Step(std::chrono::duration<float>(now - last).count());
            // Measures the engine step alone, without the sleep, so a download that blocked a
            // frame would show here.
            longestFrame_ = std::max(longestFrame_, Clock::now() - frameStart);
            last = now;
        }
        // A few more frames: the callback must not come again.
        for (int i = 0; i < 3; ++i) {
            engine_.Step(0.01f);
        }
        return doneAt_;
    }

    // Marks each line with its level, so one comparison covers text, order and level. Anything
    // that is not an error gets "I".
    std::vector<std::string> Lines() const {
        std::vector<std::string> out;
        for (const auto& line : log_.Lines()) {
            out.push_back((line.level == LogLevel::Error ? "E " : "I ") + line.text);
        }
        return out;
    }

    test::TempDir dir_;
    RunContext context_;
    test::LogCapture log_;
    Engine engine_{&context_};
    // Owned by its node, so the pointer is dead once the node is destroyed; NewManager replaces
    // it.
    ConfigManager* manager_ = nullptr;
    int callbacks_ = 0;
    std::optional<double> doneAt_;
    bool answeredInside_ = false;
    Clock::duration longestFrame_{};
    test::LoopbackHttpServer server_;
};

// An answer from the server and the outcome it must have. The name also forms the request path, so
// it has to be unique and fit for an address.
struct DownloadCase {
    const char* name;
    int status;
    std::string body;
    std::vector<std::string> log;  // after "I Load config"; "{parser}" stands for nlohmann's text
    bool inReview;
};

TEST_F(ConfigManagerTest, DownloadsAreLoggedAndDecideTheReviewFlag) {
    const std::string malformed = "{\"androidReviewVersion\": \"1.4.0-Beta\"";
    // An empty body and the text null are answered without a success or an error line, yet the
    // callback still runs. An object without the review version, or with a blank one, loads
    // successfully but does not mean review.
    const std::vector<DownloadCase> cases = {
        {"same", 200, R"({"androidReviewVersion":"1.4.0-Beta"})", {"I Load config success"}, true},
        {"extra",
         200,
         R"({"androidReviewVersion":"1.4.0-Beta","minVersion":3,"x":{}})",
         {"I Load config success"},
         true},
        {"lead",
         200,
         R"({"androidReviewVersion":" 1.4.0-Beta"})",
         {"I Load config success"},
         false},
        {"trail",
         200,
         R"({"androidReviewVersion":"1.4.0-Beta "})",
         {"I Load config success"},
         false},
        {"case", 200, R"({"androidReviewVersion":"1.4.0-beta"})", {"I Load config success"}, false},
        {"empty", 200, R"({"androidReviewVersion":""})", {"I Load config success"}, false},
        {"blank", 200, R"({"androidReviewVersion":"  "})", {"I Load config success"}, false},
        {"absent", 200, R"({})", {"I Load config success"}, false},
        {"nobody", 200, "", {}, false},
        {"null", 200, "null", {}, false},
        {"status", 404, "{}", {"E Load config error: HTTP/1.1 404 Not Found"}, false},
        {"server", 500, "oops", {"E Load config error: HTTP/1.1 500 Internal Server Error"}, false},
        {"malformed", 200, malformed, {"E Parse config error: {parser}"}, false},
        {"array",
         200,
         "[1,2]",
         {"E Parse config error: JSON must be an object, but is array"},
         false},
        {"type",
         200,
         R"({"androidReviewVersion":140})",
         {"E Parse config error: \"androidReviewVersion\" must be a string, but is number"},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("/") + c.name + ".json";
        server_.Route(path, Answer{c.status, c.body, 0ms, {}});
        // A fresh manager each time: none of the cases inherits a configuration.
        NewManager();
        ASSERT_TRUE(Load(server_.Url(path)).has_value());

        std::vector<std::string> expected = {"I Load config"};
        for (std::string line : c.log) {
            if (const auto at = line.find("{parser}"); at != std::string::npos) {
                // 8 is the length of "{parser}". The loop works on a copy of the line, so the
                // table itself stays unchanged.
                line.replace(at, 8, ParserMessage(c.body));
            }
            expected.push_back(line);
        }
        EXPECT_EQ(Lines(), expected);
        // Failures call back exactly once too, so a caller that waits for the callback is not left
        // hanging by a bad answer.
        EXPECT_EQ(callbacks_, 1);
        EXPECT_EQ(manager_->IsInReview(), c.inReview);
    }
}

TEST_F(ConfigManagerTest, NoAddressAnswersAtOnce) {
    // An address made only of blanks, tabs or line breaks counts as empty.
    for (const char* url : {"", "   ", "\t\n"}) {
        SCOPED_TRACE(url);
        NewManager();
        ASSERT_TRUE(Load(url).has_value());
        EXPECT_TRUE(answeredInside_) << "before LoadConfig returned";
        EXPECT_EQ(callbacks_, 1);
        EXPECT_EQ(Lines(), (std::vector<std::string>{"I Load config", "I Config url empty"}));
        EXPECT_FALSE(manager_->IsInReview());
    }
    EXPECT_EQ(server_.RequestCount(), 0);
}

TEST_F(ConfigManagerTest, ConnectionErrorCarriesThePlatformText) {
    const int port = test::LoopbackHttpServer::ClosedPort();
    ASSERT_TRUE(Load("http://127.0.0.1:" + std::to_string(port) + "/config.json").has_value());
    EXPECT_EQ(callbacks_, 1);
    const auto errors = log_.Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Load config error: ", 0), 0u) << errors[0];
    // The full wording depends on the platform, so only the prefix and the host and port are
    // checked.
    EXPECT_NE(errors[0].find("127.0.0.1 port " + std::to_string(port)), std::string::npos)
        << errors[0];
    EXPECT_FALSE(manager_->IsInReview());
}

TEST_F(ConfigManagerTest, FileAddressesWork) {
    // A local file goes through the same parsing and version check as an HTTP answer, so it logs
    // the same lines.
    test::WriteFile(dir_ / "remote.json", R"({"androidReviewVersion":"1.4.0-Beta"})");
    ASSERT_TRUE(Load("file://" + (dir_ / "remote.json").string()).has_value());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"I Load config", "I Load config success"}));
    EXPECT_TRUE(manager_->IsInReview());
}

TEST_F(ConfigManagerTest, FailedDownloadKeepsTheConfigurationInForce) {
    server_.Route("/good.json", Answer{200, R"({"androidReviewVersion":"1.4.0-Beta"})", 0ms, {}});
    server_.Route("/bad.json", Answer{200, "{\"androidReviewVersion\":", 0ms, {}});
    ASSERT_TRUE(Load(server_.Url("/good.json")).has_value());
    ASSERT_TRUE(manager_->IsInReview());
    ASSERT_TRUE(Load(server_.Url("/bad.json")).has_value());
    // No route exists for this path, so the server answers 404; together with the cut-off JSON,
    // this covers both a failed request and a failed parse.
    ASSERT_TRUE(Load(server_.Url("/missing.json")).has_value());
    EXPECT_TRUE(manager_->IsInReview());
    EXPECT_EQ(manager_->GetAppConfig().androidReviewVersion, kVersion);
    // All three loads used the same manager, and the two failures called back as well.
    EXPECT_EQ(callbacks_, 3);
    EXPECT_EQ(log_.Count("Parse config error: "), 1u);
    EXPECT_EQ(log_.Count("Load config error: HTTP/1.1 404 Not Found"), 1u);
}

// What the boot routine relies on: an answer that takes longer than its 3 s
// wait ends later, without holding up any frame, and is still installed.
TEST_F(ConfigManagerTest, LateAnswerArrivesAfterThreeSecondsWithoutBlockingFrames) {
    server_.Route("/slow.json",
                  Answer{200, R"({"androidReviewVersion":"1.4.0-Beta"})", 3000ms, {}});
    // The limit is raised to 6 s to leave room beyond the 3 s delay on a slow machine.
    const auto doneAt = Load(server_.Url("/slow.json"), 6000ms);
    ASSERT_TRUE(doneAt.has_value());
    EXPECT_GE(*doneAt, 3.0);
    EXPECT_LT(*doneAt, 4.0);
    // A download that waited inside a frame would make that frame last about 3 s.
    EXPECT_LT(longestFrame_, std::chrono::milliseconds(100));
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"I Load config", "I Load config success"}));
    EXPECT_TRUE(manager_->IsInReview());
}

TEST_F(ConfigManagerTest, ManagerGoneBeforeTheAnswerCancelsQuietly) {
    server_.Route("/slow.json", Answer{200, "{}", 300ms, {}});
    manager_->configUrl = server_.Url("/slow.json");
    // Calls LoadConfig directly, because Load would go on stepping until the callback came, and
    // here it must not come.
    manager_->LoadConfig([this] { ++callbacks_; });
    engine_.Step(0.01f);
    manager_->GetNode().Destroy();
    // 50 rounds of 10 ms last at least 0.5 s, past the 300 ms delay, so the answer would have had
    // time to arrive.
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(10ms);
        engine_.Step(0.01f);
        context_.Http().Poll();
    }
    EXPECT_EQ(callbacks_, 0);
    // The request must also have left the HTTP queue, not just lost its callback.
    EXPECT_EQ(context_.Http().PendingCount(), 0u);
}

}  // namespace
}  // namespace cubefly
