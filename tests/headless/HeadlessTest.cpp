/*
 * Runs the headless host inside the test process, from its command line to its trace, and also
 * checks its option and script parsers directly. Run writes a script to a temporary folder, calls
 * RunHeadless and keeps what went to stderr; Trace and LogLine then read the trace back as JSON
 * records. A second Run in one test finds the data folder of the first, so tests that need a fresh
 * install remove it, and its trace has the same path, so the earlier one must be read first.
 * Loopback servers supply the answers for the network tests.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/ConfigManager.h"
#include "hosts/headless/HeadlessDriver.h"
#include "hosts/headless/HeadlessHttp.h"
#include "hosts/headless/HeadlessOptions.h"
#include "hosts/headless/HeadlessScript.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "tests/config/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;
using Answer = test::LoopbackHttpServer::Answer;

// A fresh install wins the tutorial, goes home and starts level 2 in hard mode.
constexpr const char* kJourney = R"(# tutorial, then hard mode
2.0 state
2.2 tap-cube 0
+0.8 tap-cube 2
+0.8 tap-cube 3
+0.8 tap-cube 1
+3 press HomeButton
+1 press HardModeSwitch
+0.5 press StartButton
+2.5 state
+0.5 background
+0.5 foreground
+0.1 state
+25 state
)";

class Headless : public ::testing::Test {
protected:
    // Runs the driver in this process; returns its exit status.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        test::WriteFile(dir / "script.txt", script);
        std::vector<std::string> args = {"cubefly",    "--headless",
                                         "--seed",     "5",
                                         "--data-dir", (dir / "data").string(),
                                         "--trace",    (dir / "trace.jsonl").string()};
        // Extra options go after the fixed ones and before the script's path. An option given in
        // both places would be refused as given twice.
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back((dir / "script.txt").string());
        // RunHeadless takes writable char pointers. They point into args, which must not change
        // from here on.
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        // The log's stderr switch is shared by the whole process, so it is put back after the run
        // and later tests find it as it was.
        const bool wasEnabled = Log::IsStderrEnabled();
        ::testing::internal::CaptureStderr();
        const int status = RunHeadless(static_cast<int>(argv.size()), argv.data());
        errors = ::testing::internal::GetCapturedStderr();
        Log::SetStderrEnabled(wasEnabled);
        return status;
    }
    // Arguments that replace keys of the shipped settings.
    std::vector<std::string> Settings(const nlohmann::json& replacements) {
        // Holds only the replaced keys, as the shipped settings provide the rest.
        test::WriteFile(dir / "settings.json", replacements.dump());
        return {"--settings", (dir / "settings.json").string()};
    }
    // The first log line that contains the fragment (null when there is none).
    nlohmann::json LogLine(const std::string& fragment) {
        for (const auto& record : Trace("log")) {
            if (record["text"].get<std::string>().find(fragment) != std::string::npos) {
                return record;
            }
        }
        return nullptr;
    }
    // Reads the whole file again on each call and returns the records of one kind in the order
    // they were written, or an empty list if there are none. A line that is not JSON makes parse
    // throw, which fails the test.
    std::vector<nlohmann::json> Trace(const std::string& kind) {
        std::istringstream lines(test::ReadFile(dir / "trace.jsonl"));
        std::vector<nlohmann::json> records;
        for (std::string line; std::getline(lines, line);) {
            auto record = nlohmann::json::parse(line);
            if (record["kind"] == kind) {
                records.push_back(record);
            }
        }
        return records;
    }

    test::TempDir dir;
    // The stderr text of the latest Run, replaced by the next one. Tests stream it into their
    // assertions so that a failed run shows its reason.
    std::string errors;
};

TEST_F(Headless, AScriptedFirstRunWinsTheTutorialAndStartsAHardLevel) {
    ASSERT_EQ(Run(kJourney), 0) << errors;
    const auto events = Trace("analytics");
    ASSERT_GE(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "game_end");
    // Parameters are found by position: in game_end the first is the level and the third the
    // result, so a new parameter in front would shift these checks.
    EXPECT_EQ(events[0]["params"][2]["value"], "win");
    const auto states = Trace("state");
    // One for each state line of the script: during the tutorial, in the hard level, after the
    // return from the background, and 25 s later.
    ASSERT_EQ(states.size(), 4u);
    EXPECT_EQ(states[0]["attempt"]["level"], 1);
    EXPECT_EQ(states[1]["attempt"]["level"], 2);
    EXPECT_EQ(states[1]["attempt"]["hardMode"], true);
    EXPECT_GT(states[1]["attempt"]["remainTime"].get<double>(), 0.0);
    EXPECT_EQ(states[1]["prefs"]["is_tutorial_completed"], 1);
    EXPECT_EQ(states[1]["prefs"]["hard_mode"], 1);
    // Untouched, the hard level's countdown runs out: a numbered level lost.
    EXPECT_EQ(states[3]["attempt"]["endState"], 2);
    EXPECT_EQ(states[3]["attempt"]["remainTime"], 0.0);
    // The tutorial counts as level 1, and the lost level 2 must not raise the number.
    EXPECT_EQ(states[3]["prefs"]["highest_completed_level"], 1);
    // Every line carries the game time with three decimals and a kind.
    std::istringstream lines(test::ReadFile(dir / "trace.jsonl"));
    std::string first;
    std::getline(lines, first);
    EXPECT_THAT(first, ::testing::MatchesRegex(R"(\{"t":[0-9]+\.[0-9]{3},"kind":.*)"));
    // What the ads SDK was asked and answered: the rewarded and banner loads at least.
    const auto ads = Trace("ad");
    for (const char* format : {"rewarded", "banner"}) {
        EXPECT_TRUE(std::any_of(ads.begin(), ads.end(), [format](const auto& r) {
            // A record may lack an answer. value() then gives an empty string, so the record
            // simply does not match.
            return r["format"] == format && r["operation"] == "load" &&
                   r.value("answer", "") == "loaded";
        })) << format;
    }
    // The trip to the background wrote the cache file.
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "cache-holder.json"));
    const auto shown = Trace("ui");
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const auto& r) {
        return r["node"] == "EndPanel" && r["shown"] == true &&
               std::find(r["labels"].begin(), r["labels"].end(), "COMPLETED") != r["labels"].end();
    }));
}

TEST_F(Headless, TheSameScriptAndSeedGiveTheSameTraceByteForByte) {
    ASSERT_EQ(Run(kJourney), 0) << errors;
    const std::string first = test::ReadFile(dir / "trace.jsonl");
    // Without this the second run would load the completed tutorial from the first, start on
    // another screen and write a different trace.
    std::filesystem::remove_all(dir / "data");
    ASSERT_EQ(Run(kJourney), 0) << errors;
    EXPECT_EQ(test::ReadFile(dir / "trace.jsonl"), first);
    // Two nearly empty traces would be equal as well, so the length shows that the journey was
    // really played.
    EXPECT_GT(first.size(), 1000u);
}

// After the tutorial: the settings popup, a rewarded video, then random mode.
constexpr const char* kAfterTutorial = R"(2.2 tap-cube 0
+0.8 tap-cube 2
+0.8 tap-cube 3
+0.8 tap-cube 1
+3 press NextButton
+3 press SettingButton
+0.6 press BatterySavingSwitch
+0.5 state
+0.1 press OkButton
+0.6 press SettingCloseButton
+0.6 press AddErrorsButton
+0.6 press WatchButton
+6 press Close
+1.0 state
+0.1 press HomeButton
+1.0 press Close
+0.5 press RandomButton
+2.5 state
)";

TEST_F(Headless, SettingsARewardedVideoAndRandomModeByScript) {
    // A press on a button that is not active ends a run with status 2, so status 0 already shows
    // that every popup, the video and the interstitial were on screen when the script reached
    // them.
    ASSERT_EQ(Run(kAfterTutorial), 0) << errors;
    const auto states = Trace("state");
    ASSERT_EQ(states.size(), 3u);
    // Battery saving on: stored, and its notice is up.
    EXPECT_EQ(states[0]["prefs"]["battery_saving"], 1);
    const auto& shown = states[0]["shown"];
    // The node's name is searched among everything shown, because the settings popup may be listed
    // beside the notice.
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                            [](const auto& entry) { return entry["node"] == "NotifyPopup"; }));
    // The video watched to its reward: five more errors.
    EXPECT_EQ(states[1]["attempt"]["errorsLeft"], 10);
    // Home during play shows an interstitial (closed above); then the random button.
    EXPECT_EQ(states[2]["attempt"]["randomMode"], true);
    // 1 is the state of a level being played; a game that has not started one reports 0, as the
    // level map test expects.
    EXPECT_EQ(states[2]["attempt"]["gameState"], 1);
}

// Level 2 won from its start: two passes over its five cubes, each tap
// after the cube before has flown away (a hidden cube comes to the front).
const std::string kSecondLevelTaps = R"(+2.5 tap-cube 4
+1.1 tap-cube 3
+1.1 tap-cube 2
+1.1 tap-cube 1
+1.1 tap-cube 0
+1.1 tap-cube 4
+1.1 tap-cube 3
+1.1 tap-cube 2
+1.1 tap-cube 1
+1.1 tap-cube 0
)";

// The tutorial, then level 2 won.
const std::string kSecondLevelWon = R"(2.2 tap-cube 0
+0.8 tap-cube 2
+0.8 tap-cube 3
+0.8 tap-cube 1
+3 press NextButton
)" + kSecondLevelTaps + "+3 state\n";

TEST_F(Headless, ANumberedLevelWonByScript) {
    ASSERT_EQ(Run(kSecondLevelWon), 0) << errors;
    const auto states = Trace("state");
    ASSERT_EQ(states.size(), 1u);
    EXPECT_EQ(states[0]["attempt"]["level"], 2);
    // 1 stands for a win, while the lost hard level in the first test ends with 2.
    EXPECT_EQ(states[0]["attempt"]["endState"], 1);
    // The full 5 errors are left, so none of the ten taps made a cube bump.
    EXPECT_EQ(states[0]["attempt"]["errorsLeft"], 5);
    EXPECT_EQ(states[0]["prefs"]["highest_completed_level"], 2);
    std::vector<nlohmann::json> ends;
    for (const auto& event : Trace("analytics")) {
        // Other events can lie between the two game ends, so they are filtered by name before
        // positions are used.
        if (event["event"] == "game_end") {
            ends.push_back(event);
        }
    }
    ASSERT_EQ(ends.size(), 2u);  // the tutorial's and level 2's
    EXPECT_EQ(ends[1]["params"][0]["value"], 2);
    EXPECT_EQ(ends[1]["params"][2]["value"], "win");
}

// A returning player (five levels done, level 2's best 10) opens the level
// map, taps the locked level 7, then replays level 2 and wins it.
const std::string kReplayFromTheMap = R"(2.0 press LevelsButton
+1 press Level7Button
+1 state
+0.2 press Level2Button
)" + kSecondLevelTaps + "+3 state\n";

TEST_F(Headless, ALevelReplayedFromTheMapRaisesItsBestButNotTheHighestLevel) {
    // The folder and its preferences must exist before the run, because the game loads them when
    // it starts.
    std::filesystem::create_directories(dir / "data");
    test::WriteFile(
        dir / "data" / "preferences.json",
        R"({"format":1,"values":{"highest_completed_level":5,"is_tutorial_completed":1,)"
        R"("level_best_score_2":10,"level_best_rating_2":1}})");
    ASSERT_EQ(Run(kReplayFromTheMap), 0) << errors;
    const auto states = Trace("state");
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0]["attempt"]["gameState"], 0);  // the locked level did not start
    EXPECT_EQ(states[1]["attempt"]["level"], 2);
    EXPECT_EQ(states[1]["attempt"]["endState"], 1);
    const auto& prefs = states[1]["prefs"];
    EXPECT_EQ(prefs["highest_completed_level"], 5);
    // Compared with the score this run reports rather than a fixed number. The next line makes
    // sure that the stored best of 10 was beaten.
    EXPECT_EQ(prefs["level_best_score_2"], states[1]["attempt"]["score"]);
    EXPECT_GT(prefs["level_best_score_2"], 10);
    // Level 2 is the only level with a stored best, so the total comes out equal to it.
    EXPECT_EQ(prefs["total_score"], prefs["level_best_score_2"]);
    std::vector<int> chosen;
    for (const auto& event : Trace("analytics")) {
        if (event["event"] == "select_level") {
            chosen.push_back(event["params"][0]["value"]);
        }
    }
    // The press on the locked level 7 must leave no select_level event, so only level 2 is listed.
    EXPECT_EQ(chosen, std::vector<int>{2});
    // The trace shows the values the running game holds. Reading the file as well proves that they
    // reached the disk.
    const auto stored = nlohmann::json::parse(test::ReadFile(dir / "data" / "preferences.json"));
    EXPECT_EQ(stored["values"]["highest_completed_level"], 5);
    EXPECT_EQ(stored["values"]["level_best_score_2"], prefs["level_best_score_2"]);
}

// The tutorial won, then on level 2 a cube that flies and one that bumps;
// vibration switched off in the settings; the same bump again.
constexpr const char* kVibrations = R"(2.2 tap-cube 0
+0.8 tap-cube 2
+0.8 tap-cube 3
+0.8 tap-cube 1
+3 press NextButton
+2.5 tap-cube 4
+1.1 tap-cube 4
+1 state
+0.2 press SettingButton
+0.6 press VibrationSwitch
+0.3 press SettingCloseButton
+0.6 tap-cube 4
+1 state
)";

TEST_F(Headless, ABumpAndAWinVibrateUntilTheSettingsSwitchItOff) {
    ASSERT_EQ(Run(kVibrations), 0) << errors;
    // Each vibration comes with its sound, in the same frame: the win's and the bump's.
    std::vector<std::pair<int, std::string>> felt;
    for (const auto& vibration : Trace("vibrate")) {
        std::string sound;
        for (const auto& record : Trace("sound")) {
            // Vibration and sound are paired by an equal time stamp. Clicks are left out because a
            // button or tap sound can fall in the same frame, and of several other sounds the last
            // one would be kept.
            if (record["t"] == vibration["t"] && record["name"] != "click") {
                sound = record["name"];
            }
        }
        felt.emplace_back(vibration["ms"], sound);
    }
    // Three moments could vibrate, the win and two bumps, but only two are listed, because the
    // second bump comes after the switch was turned off.
    EXPECT_EQ(felt,
              (std::vector<std::pair<int, std::string>>{{150, "new_high_score"}, {40, "bad"}}));
    const auto states = Trace("state");
    ASSERT_EQ(states.size(), 2u);
    // On by default: a record without the key vibrates.
    EXPECT_FALSE(states[0]["prefs"].contains("haptics"));
    EXPECT_EQ(states[0]["attempt"]["errorsLeft"], 4);
    // Switched off: stored, and the second bump was silent.
    EXPECT_EQ(states[1]["prefs"]["haptics"], 0);
    // The second bump still costs an error, 4 down to 3: the switch silences the vibration and
    // leaves the rules alone.
    EXPECT_EQ(states[1]["attempt"]["errorsLeft"], 3);
    const auto stored = nlohmann::json::parse(test::ReadFile(dir / "data" / "preferences.json"));
    EXPECT_EQ(stored["values"]["haptics"], 0);
}

// Home after the tutorial, then a tap on the promotion icon.
constexpr const char* kOpenTheIcon = R"(2.2 tap-cube 0
+0.8 tap-cube 2
+0.8 tap-cube 3
+0.8 tap-cube 1
+3 press HomeButton
+1 press CrossPromotionIcon
+0.5 state
)";

TEST_F(Headless, AnOpenedAddressIsToldInTheTraceAndNothingIsStarted) {
    // A handler on the PATH that would leave a mark.
    const std::filesystem::path bin = dir / "bin";
    std::filesystem::create_directories(bin);
    // If the game started this handler, the script would create a file named opened, and the last
    // check looks for exactly that file.
    test::WriteFile(bin / "xdg-open", "#!/bin/sh\ntouch '" + (dir / "opened").string() + "'\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // setenv.
    const std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);
    const int status = Run(kOpenTheIcon);
    ::setenv("PATH", savedPath.c_str(), 1);
    // Checked only after PATH is restored, since a failed ASSERT leaves the test at once and would
    // pass the changed PATH on to later tests.
    ASSERT_EQ(status, 0) << errors;
    const auto opened = Trace("open");
    ASSERT_EQ(opened.size(), 1u);
    const std::string url = opened[0]["url"];
    EXPECT_THAT(url, ::testing::StartsWith("market://details?id=com.cubefly."));
    EXPECT_NE(url, "market://details?id=com.cubefly.game");  // never the game itself
    EXPECT_FALSE(std::filesystem::exists(dir / "opened"));
}

// Each message is a fragment that must occur somewhere in stderr, so it can stop before details
// that do not matter to the case.
struct ScriptErrorCase {
    const char* name;
    const char* script;
    const char* message;
};

class ScriptErrors : public Headless, public ::testing::WithParamInterface<ScriptErrorCase> {};

// Some of these errors are found while the script is read. Others, such as a button that is not
// active, show up only when the line's time comes. Both kinds end with status 2, which differs
// from the 1 of a game that cannot start.
TEST_P(ScriptErrors, StopTheRunWithStatusTwoAndNameTheLine) {
    EXPECT_EQ(Run(GetParam().script), 2);
    EXPECT_THAT(errors, HasSubstr(GetParam().message));
}

// Numbers in a script are read as floats, so -1 and 1.5 get past the reader. The tap itself has to
// refuse them instead of rounding to a cube that exists.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScriptErrors,
    ::testing::Values(
        ScriptErrorCase{"UnknownCommand", "1.0 state\n2.0 jump\n", "line 2: unknown command"},
        ScriptErrorCase{"BadNumber", "1.0 tap 10 ten\n", "line 1: 'ten' is not a number"},
        ScriptErrorCase{"EarlierTime", "2.0 state\n1.0 state\n", "line 2: time 1.0 is earlier"},
        ScriptErrorCase{"NoSuchButton", "1.0 state\n2.5 press Nowhere\n",
                        "line 2: no active button Nowhere"},
        ScriptErrorCase{"NoSuchCube", "3.0 tap-cube 99\n", "line 1: there is no cube 99"},
        ScriptErrorCase{"NegativeCube", "3.0 tap-cube -1\n", "line 1: there is no cube -1"},
        ScriptErrorCase{"FractionalCube", "3.0 tap-cube 1.5\n", "line 1: there is no cube 1.5"},
        // The script reader refuses a number that is not finite before any frame runs.
        ScriptErrorCase{"NotANumberCube", "3.0 tap-cube nan\n", "line 1: 'nan' is not a number"},
        ScriptErrorCase{"ScreenshotWithoutFile", "1.0 screenshot\n",
                        "line 1: screenshot takes one file name"},
        ScriptErrorCase{"ScreenshotInAMissingFolder", "1.0 screenshot /no/such/folder/shot.png\n",
                        "line 1: cannot write the screenshot /no/such/folder/shot.png"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(HeadlessOptionsTest, DefaultsAndEveryOptionInBothSpellings) {
    const auto defaults = ParseHeadlessOptions({"--headless"});
    // Has to be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(defaults.options) << defaults.error;
    EXPECT_TRUE(defaults.options->dataDir.empty());
    EXPECT_FALSE(defaults.options->seed);
    EXPECT_EQ(defaults.options->fps, 60);
    EXPECT_EQ(defaults.options->width, 1080);
    EXPECT_EQ(defaults.options->height, 1920);
    // Unset is not the same as 0 here: 0 is an accepted value for --until, so the absence of an
    // end needs a state of its own.
    EXPECT_FALSE(defaults.options->until);
    EXPECT_EQ(defaults.options->httpLatency, HeadlessHttpClient::kDefaultLatencySeconds);
    EXPECT_TRUE(defaults.options->script.empty());
    // The first list uses separate values and puts the script last; the second uses equals signs,
    // a capital X in the screen size and the script first. Both must give the same options.
    for (const auto& arguments : std::vector<std::vector<std::string_view>>{
             {"--headless", "--data-dir", "d", "--settings", "s.json", "--seed", "9", "--fps", "30",
              "--screen", "720x1280", "--until", "12.5", "--http-latency", "4", "--trace",
              "t.jsonl", "play.txt"},
             {"play.txt", "--data-dir=d", "--settings=s.json", "--seed=9", "--fps=30", "--headless",
              "--screen=720X1280", "--until=12.5", "--http-latency=4", "--trace=t.jsonl"},
         }) {
        const auto result = ParseHeadlessOptions(arguments);
        ASSERT_TRUE(result.options) << result.error;
        const HeadlessOptions& options = *result.options;
        EXPECT_EQ(options.dataDir, "d");
        EXPECT_EQ(options.settings, "s.json");
        EXPECT_EQ(options.seed, 9u);
        EXPECT_EQ(options.fps, 30);
        EXPECT_EQ(options.width, 720);
        EXPECT_EQ(options.height, 1280);
        EXPECT_EQ(options.until, 12.5);
        EXPECT_EQ(options.httpLatency, 4.0);
        EXPECT_EQ(options.trace, "t.jsonl");
        EXPECT_EQ(options.script, "play.txt");
    }
    // Covers the values just outside the accepted range, such as 0 and 1001 for 1 to 1000, as well
    // as empty, repeated and missing values.
    for (const auto& [arguments, error] :
         std::vector<std::pair<std::vector<std::string_view>, const char*>>{
             {{"--fps", "0"}, "option --fps wants a whole number from 1 to 1000, not '0'"},
             {{"--fps", "1001"}, "option --fps wants a whole number from 1 to 1000"},
             {{"--until", "inf"}, "option --until wants game seconds, 0 or more"},
             {{"--http-latency", "-1"}, "option --http-latency wants game seconds, 0 or more"},
             {{"--screen", "0x1920"}, "option --screen wants each side of at least 1 pixel"},
             {{"--data-dir", ""}, "option --data-dir needs a folder"},
             {{"--seed", "1", "--seed=2"}, "option --seed is given twice"},
             {{"--headless", "--headless"}, "option --headless is given twice"},
             {{"a.txt", "b.txt"}, "unexpected argument 'b.txt': only one SCRIPT is taken"},
             {{"--trace"}, "option --trace needs a value"},
         }) {
        // A position of 0 means the message starts with the expected text, so a case may leave off
        // the end of a long message.
        EXPECT_EQ(ParseHeadlessOptions(arguments).error.find(error), 0u)
            << ParseHeadlessOptions(arguments).error;
    }
}

TEST_F(Headless, AWrongLineExitsWithStatusTwoAndHelpWithZero) {
    EXPECT_EQ(Run("1.0 state\n", {"--fps", "0"}), 2);
    EXPECT_THAT(errors, HasSubstr("cubefly: option --fps wants a whole number from 1 to 1000"));
    EXPECT_THAT(errors, HasSubstr("Usage: cubefly --headless [--data-dir DIR]"));
    // The options are checked before the trace file is opened, so a wrong command line leaves no
    // file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "trace.jsonl")) << "nothing runs";

    ::testing::internal::CaptureStdout();
    // Help goes to stdout, which Run does not capture, so the test captures it around the call.
    EXPECT_EQ(Run("1.0 state\n", {"--help"}), 0);
    const std::string usage = ::testing::internal::GetCapturedStdout();
    EXPECT_THAT(usage, HasSubstr("--until SECONDS"));
    EXPECT_THAT(usage, HasSubstr("-h, --help"));
    EXPECT_FALSE(std::filesystem::exists(dir / "trace.jsonl")) << "nothing runs";
}

TEST(HeadlessScriptTest, RelativeTimesAddUpAndCommentsAreSkipped) {
    const auto result =
        ParseHeadlessScript("# start\n1.5 tap 10 20 # here\n+0.5 drag 1 2 3 4 6\n\n+1 quit\n");
    ASSERT_TRUE(result.error.empty()) << result.error;
    // Five lines and a trailing remark leave three commands, as the comment line and the empty
    // line add none.
    ASSERT_EQ(result.commands.size(), 3u);
    // A plus sign counts from the command before: 1.5 + 0.5 = 2.0, and the quit follows at 2.0 + 1
    // = 3.0.
    EXPECT_DOUBLE_EQ(result.commands[1].time, 2.0);
    EXPECT_EQ(result.commands[1].numbers, (std::vector<float>{1, 2, 3, 4, 6}));
    EXPECT_DOUBLE_EQ(result.commands[2].time, 3.0);
    EXPECT_EQ(result.commands[2].kind, ScriptCommand::Kind::Quit);
}

// Text from a server reaches the trace as one line of valid UTF-8.
struct OutsideTextCase {
    const char* name;
    Answer answer;
    std::string reason;  // of the status line; empty: the usual one
    std::string logged;  // in the trace, as it must read
};

class OutsideText : public Headless, public ::testing::WithParamInterface<OutsideTextCase> {};

TEST_P(OutsideText, IsLoggedAsCleanTextAndTheRunGoesOn) {
    test::LoopbackHttpServer server;
    server.Route("/config", GetParam().answer, GetParam().reason);
    // The status stays 0, because a configuration that fails to load does not stop the game, and 4
    // s of game time leave room for the answer to be logged.
    ASSERT_EQ(Run("4.0 state\n", Settings({{"configUrl", server.Url("/config")}})), 0) << errors;
    EXPECT_FALSE(LogLine(GetParam().logged).is_null()) << test::ReadFile(dir / "trace.jsonl");
    // The raw escape byte must not occur anywhere in the file. It is expected as the four visible
    // characters \x1b instead.
    EXPECT_EQ(test::ReadFile(dir / "trace.jsonl").find('\x1b'), std::string::npos);
    EXPECT_EQ(Trace("state").size(), 1u);
}

// The bytes \xEF\xBF\xBD are U+FFFD in UTF-8, the replacement character, which takes the place of
// the invalid \xFF. The second case quotes the JSON library's own message, so an update of that
// library may change the expected text.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutsideText,
    ::testing::Values(
        OutsideTextCase{"ReasonPhraseWithAnInvalidByteAndATerminalEscape", Answer{500, "", 0ms, {}},
                        "Broken \xFF\x1b[2J",
                        "Load config error: HTTP/1.1 500 Broken \xEF\xBF\xBD\\x1b[2J"},
        OutsideTextCase{"ConfigBodyThatIsNotText", Answer{200, "\xFF\xFE", 0ms, {}}, "",
                        "Parse config error: [json.exception.parse_error.101] parse error at "
                        "line 1, column 1: syntax error while parsing value - invalid literal; "
                        "last read: '\xEF\xBF\xBD'"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// What goes wrong while the game is set up is in the trace, at game time 0;
// a game that cannot start says why.
struct StartupCase {
    const char* name;
    std::string preferences;  // the data folder's file; empty: none
    std::string settings;     // the --settings file; empty: none
    // 0 when the game runs on in spite of the problem, 1 when it cannot start.
    int status;
    std::string logged;
};

class Startup : public Headless, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(Startup, LogsEveryProblemInTheTrace) {
    const StartupCase& c = GetParam();
    if (!c.preferences.empty()) {
        std::filesystem::create_directories(dir / "data");
        // Must be written before Run, since the file is read while the game is set up.
        test::WriteFile(dir / "data" / Platform::kPreferencesFile, c.preferences);
    }
    std::vector<std::string> extra;
    if (!c.settings.empty()) {
        test::WriteFile(dir / "settings.json", c.settings);
        extra = {"--settings", (dir / "settings.json").string()};
    }
    ASSERT_EQ(Run("1.0 state\n", extra), c.status) << errors;
    const nlohmann::json line = LogLine(c.logged);
    ASSERT_FALSE(line.is_null()) << test::ReadFile(dir / "trace.jsonl");
    EXPECT_EQ(line["level"], "error");
    // Time 0 shows that the problem was logged during the set-up, before any game time had passed.
    EXPECT_EQ(line["t"], 0.0);
    // A game that starts must still reach the script's state line. One that cannot start has to
    // give the same reason on stderr as in the trace.
    if (c.status == 0) {
        EXPECT_EQ(Trace("state").size(), 1u);
    } else {
        EXPECT_THAT(errors, HasSubstr("the game cannot start: "));
        EXPECT_THAT(errors, HasSubstr(line["text"].get<std::string>()));
    }
}

// Damaged preferences are set aside and the game goes on, hence status 0, while each fault in the
// settings file stops the start with status 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Startup,
    ::testing::Values(
        StartupCase{"DamagedPreferences", "{\"values\": {\"hard_mode\": \"x\"}}", "", 0,
                    "is damaged (the value of \"hard_mode\" is not an integer); set aside as"},
        StartupCase{"SettingsThatAreNotJson", "", "{\"configUrl\": ", 1, "are not JSON"},
        StartupCase{"SettingsThatAreNotAnObject", "", "[1, 2]", 1, "are not a JSON object"},
        StartupCase{"SettingsThatDoNotFit", "", "{\"redColor\": \"red\"}", 1,
                    "do not fit: redColor is not a colour: red"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(Headless, AMissingSettingsFileIsNamed) {
    EXPECT_EQ(Run("1.0 state\n", {"--settings", (dir / "absent.json").string()}), 1);
    // The path in the message is the one given on the command line, so the user can see which file
    // was looked for.
    EXPECT_THAT(errors, HasSubstr("the game cannot start: Scene settings " +
                                  (dir / "absent.json").string() + " are missing"));
    EXPECT_FALSE(LogLine("absent.json are missing").is_null());
}

// The game time between the boot's "Load config" and the line that says how
// the request ended.
double AnswerDelay(const nlohmann::json& start, const nlohmann::json& end) {
    return end["t"].get<double>() - start["t"].get<double>();
}

// The length of one frame at the default 60 fps. An answer is noticed at the first frame at or
// after its due time, so the checks below allow it to be this much late. Runs with another --fps
// would need another value.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kLatency = HeadlessHttpClient::kDefaultLatencySeconds;

// Answers from a server that takes real time come at the same frames every run.
struct ServerCase {
    const char* name;
    Answer config;
    Answer catalogue;
    std::string outcome;  // the configuration's
};

class SameServer : public Headless, public ::testing::WithParamInterface<ServerCase> {};

TEST_P(SameServer, GivesTheSameTraceEveryRun) {
    // One server and one settings object serve all four runs, so the URLs stay the same and cannot
    // make the traces differ.
    test::LoopbackHttpServer server;
    server.Route("/config", GetParam().config);
    server.Route("/catalogue", GetParam().catalogue);
    const auto settings =
        Settings({{"configUrl", server.Url("/config")},
                  {"crossPromotion", {{"androidConfig", server.Url("/catalogue")}}}});
    std::string first;
    for (int run = 0; run < 4; ++run) {
        // Each run must begin as a fresh install, or stored data from the run before could change
        // its trace.
        std::filesystem::remove_all(dir / "data");
        ASSERT_EQ(Run("4.0 state\n", settings), 0) << errors;
        const std::string trace = test::ReadFile(dir / "trace.jsonl");
        if (run == 0) {
            first = trace;
        } else {
            EXPECT_EQ(trace, first) << "run " << run;
        }
    }
    // LogLine reads the trace of the last run, which stands for all of them because they were
    // compared above.
    const auto start = LogLine(ConfigManager::kLoadConfigLog);
    const auto outcome = LogLine(GetParam().outcome);
    ASSERT_FALSE(start.is_null() || outcome.is_null()) << first;
    EXPECT_GE(AnswerDelay(start, outcome), kLatency);
    EXPECT_LE(AnswerDelay(start, outcome), kLatency + kFrame);
    EXPECT_FALSE(LogLine("isLoadConfigDone: True, isLoadConfigTimeout: False").is_null());
    // Four runs with two requests each, the configuration and the catalogue. A retry or a skipped
    // request would change the count.
    EXPECT_EQ(server.RequestCount(), 8);
}

// An error status ends the boot's wait just as a good answer does: both cases expect
// isLoadConfigDone to be True and no time-out.
INSTANTIATE_TEST_SUITE_P(
    Cases, SameServer,
    ::testing::Values(ServerCase{"Answers", Answer{200, R"({"androidReviewVersion":""})", 20ms, {}},
                                 Answer{200, R"({"games":[]})", 20ms, {}}, "Load config success"},
                      ServerCase{"ErrorStatuses", Answer{500, "down", 20ms, {}},
                                 Answer{404, "none", 20ms, {}},
                                 "Load config error: HTTP/1.1 500 Internal Server Error"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// How long an answer takes is a matter of game time alone; the boot waits for
// the configuration at most 3 s of game time, and HTTP times out after 30.
struct GameTimeCase {
    const char* name;
    std::chrono::milliseconds serverDelay;  // real time
    std::vector<std::string> extra;
    double answerDelay;  // game time
    std::string outcome;
    std::string boot;
};

class GameTime : public Headless, public ::testing::WithParamInterface<GameTimeCase> {};

TEST_P(GameTime, DecidesWhenTheGameHearsTheAnswer) {
    const GameTimeCase& c = GetParam();
    test::LoopbackHttpServer server;
    server.Route("/config", Answer{200, R"({"androidReviewVersion":""})", c.serverDelay, {}});
    auto extra = Settings({{"configUrl", server.Url("/config")}});
    // Added after the settings, so a case can bring its own --http-latency.
    extra.insert(extra.end(), c.extra.begin(), c.extra.end());
    // Runs past 30 s so that the latest outcome, the HTTP time-out, is still logged before the
    // script ends.
    ASSERT_EQ(Run("32.0 state\n", extra), 0) << errors;
    const auto start = LogLine(ConfigManager::kLoadConfigLog);
    const auto outcome = LogLine(c.outcome);
    ASSERT_FALSE(start.is_null() || outcome.is_null()) << test::ReadFile(dir / "trace.jsonl");
    // The delay is measured from the log line of the request and not from time 0, so the moment at
    // which the boot sends it does not matter.
    EXPECT_GE(AnswerDelay(start, outcome), c.answerDelay);
    EXPECT_LE(AnswerDelay(start, outcome), c.answerDelay + kFrame);
    EXPECT_FALSE(LogLine(c.boot).is_null()) << test::ReadFile(dir / "trace.jsonl");
}

// The outcome comes at the latency or at the time-out, whichever is earlier. A latency of 4 s
// delivers the answer at 4, after the boot stopped waiting at 3; a latency of 45 s is cut off at
// 30 and becomes an error. The slow server's 3.2 s of real time do not count, so its answer still
// comes at the default latency.
INSTANTIATE_TEST_SUITE_P(Cases, GameTime,
                         ::testing::Values(
                             // Later in real time than the boot's wait in game time: still in time.
                             GameTimeCase{"ASlowServerStillAnswersInTime",
                                          3200ms,
                                          {},
                                          kLatency,
                                          "Load config success",
                                          "isLoadConfigDone: True, isLoadConfigTimeout: False"},
                             GameTimeCase{"ALatencyPastTheBootWait",
                                          0ms,
                                          {"--http-latency", "4"},
                                          4.0,
                                          "Load config success",
                                          "isLoadConfigDone: False, isLoadConfigTimeout: True"},
                             GameTimeCase{
                                 "ALatencyPastTheHttpTimeOut",
                                 0ms,
                                 {"--http-latency", "45"},
                                 30.0,
                                 "Load config error: No answer within the time-out of 30 s",
                                 "isLoadConfigDone: False, isLoadConfigTimeout: True"}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A time no run reaches, or a number with no place or count, stops the script
// at its line instead of stepping frames forever or feeding the pointer NaN.
TEST(HeadlessScriptTest, NonFiniteTimesAndNumbersAreRefusedWithTheLine) {
    // Each limit is passed in its own way: 1e308 + 1e308 overflows a double, so the sum of two
    // valid times is refused, while 1e39 and 1e300 fit a double but exceed the largest float,
    // about 3.4e38.
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"inf state\n", "line 1: 'inf' is not a time in seconds"},
        {"1 state\nnan state\n", "line 2: 'nan' is not a time in seconds"},
        {"1e308 state\n+1e308 state\n", "line 2: time +1e308 is past any time a run reaches"},
        {"1 tap 0 infinity\n", "line 1: 'infinity' is not a number"},
        {"1 drag 0 0 1 1 -nan\n", "line 1: '-nan' is not a number"},
        {"1 tap 1e39 0\n", "line 1: '1e39' is out of range"},
        {"1 state\n2 tap-cube 1e300\n", "line 2: '1e300' is out of range"},
    };
    for (const auto& c : cases) {
        const ScriptResult result = ParseHeadlessScript(c.script);
        // The whole message is compared here, so a change of wording has to be made in this table
        // as well.
        EXPECT_EQ(result.error, c.message) << c.script;
        // One wrong line discards the entire script, including correct lines before it such as the
        // first state of the nan case, so no part of it can run.
        EXPECT_TRUE(result.commands.empty()) << c.script;
    }
    // The largest float still reads.
    const ScriptResult largest = ParseHeadlessScript("1 tap 3.4e38 -3.4e38\n");
    EXPECT_TRUE(largest.error.empty()) << largest.error;
}

}  // namespace
}  // namespace cubefly
