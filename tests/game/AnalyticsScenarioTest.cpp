/*
 * Plays whole levels through the game and then reads back the events file the local analytics
 * wrote, one JSON object to a line. A won level of the normal sequence must leave a single
 * game_end line with its parameters in a fixed order, while a random level leaves none.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/analytics/LocalAnalyticsSdk.h"
#include "screens/StartPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;

class PlayedLevelEvents : public GameScenario {
protected:
    std::vector<nlohmann::json> Events() {
        std::istringstream lines(test::ReadFile(dir_ / "data" / LocalAnalyticsSdk::kEventsFile));
        std::vector<nlohmann::json> events;
        // A line that is not whole JSON makes parse throw, which fails the test.
        for (std::string line; std::getline(lines, line);) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }
};

TEST_F(PlayedLevelEvents, AWonLevelLeavesExactlyItsGameEndLine) {
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 1);
    UseLevels({{1, test::kSingle}, {2, test::kFiveFree}}, 3);
    // Frames of 1/64 s add up exactly in binary, so the play time can be compared with 6.0 without
    // a tolerance.
    Boot(1.0f / 64.0f);
    Press("StartButton");
    StepUntilPlaying();
    for (size_t i = 0; i < 5; ++i) {
        // Only the last tap waits, so the win falls at 6.0 s: 6.0 / 5 cubes is 1.2, which as a
        // float widened to double reads 1.2000000476837158.
        if (i == 4) {
            StepUntilPlayTime(6.0f);
        }
        Tap(ScreenPointOf(Cube(i)));
        ASSERT_TRUE(Cube(i).IsCompleted());
    }
    // Runs on past the win, so that a second line sent late would be counted too.
    StepSeconds(3.0f);
    const auto events = Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["event"], "game_end");
    const auto& params = events[0]["params"];
    ASSERT_EQ(params.size(), 6u);
    const std::vector<std::pair<std::string, nlohmann::json>> expected = {
        {"level", 2},
        {"score", 60},
        {"result", "win"},
        {"game_duration", 6.0},
        {"average_move_duration", 1.2000000476837158},
        {"hard_mode", 0}};
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(params[i]["name"], expected[i].first);
        EXPECT_EQ(params[i]["value"], expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(params[2]["kind"], "text");
    EXPECT_EQ(params[3]["kind"], "double");
    EXPECT_EQ(params[5]["kind"], "int");
}

TEST_F(PlayedLevelEvents, RandomLevelsSendNoGameEnd) {
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 3);
    UseLevels({{1, test::kSingle}, {2, test::kSingle}, {3, test::kSingle}}, 3);
    Boot();
    Press("RandomButton");
    StepUntilPlaying();
    Tap(ScreenPointOf(Cube(0)));
    ASSERT_EQ(Game().GetEndGameState(), EndGameState::Win);
    StepSeconds(3.0f);
    EXPECT_TRUE(Events().empty());
    EXPECT_EQ(Pref("highest_completed_level"), 3);
    // The win still counts towards the total, though the level record stays at 3.
    EXPECT_GT(Pref("total_score"), 0);
}

}  // namespace
}  // namespace cubefly
