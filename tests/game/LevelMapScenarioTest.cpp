// The level map, played as a returning player would: open it from the start
// panel, replay a completed level, play the next one, try a locked one,
// scroll the grid by dragging.
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Node.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "platform/analytics/LocalAnalyticsSdk.h"
#include "scenes/GameScenes.h"
#include "screens/EndPanel.h"
#include "screens/LevelMapPanel.h"
#include "screens/PlayPanel.h"
#include "screens/StartPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;

class LevelMap : public GameScenario {
protected:
    LevelMapPanel& Map() { return *StartPanelOf(Game()).levelMap; }
    EndPanel& End() { return EndPanelOf(Game()); }
    const LevelMapPanel::Cell& CellOf(int level) {
        const LevelMapPanel::Cell* cell = Map().FindCell(level);
        EXPECT_NE(cell, nullptr) << "level " << level << " is not in view";
        static const LevelMapPanel::Cell none;
        return cell != nullptr ? *cell : none;
    }
    // What a cell shows: number, mark, caption.
    std::vector<std::string> Shows(int level) {
        const LevelMapPanel::Cell& cell = CellOf(level);
        if (cell.node == nullptr) {
            return {};
        }
        return {cell.number->GetText(), cell.mark->GetText(), cell.caption->GetText()};
    }
    void OpenMap() {
        Press("LevelsButton");
        StepSeconds(0.3f);
        ASSERT_TRUE(Map().IsShown());
    }
    // Taps every cube of a level of free cubes, quickly (the best rating).
    void WinQuickly() {
        StepUntilPlaying();
        for (size_t i = 0; i < Game().GetAllCubes().size(); ++i) {
            TapCube(Cube(i));
        }
        StepUntil([&] { return End().IsShown(); });
    }
    std::vector<nlohmann::json> Events(const std::string& name) {
        std::istringstream lines(test::ReadFile(dir_ / "data" / LocalAnalyticsSdk::kEventsFile));
        std::vector<nlohmann::json> events;
        for (std::string line; std::getline(lines, line);) {
            auto event = nlohmann::json::parse(line);
            if (event["event"] == name) {
                events.push_back(std::move(event));
            }
        }
        return events;
    }
    static std::string Stars(int earned) {
        std::string stars;
        for (int i = 0; i < 3; ++i) {
            stars += i < earned ? "\uF005" : "\uF006";
        }
        return stars;
    }
};

TEST_F(LevelMap, AReturningPlayerReplaysLevelThreeAndImprovesItsBest) {
    UseLevels({{3, test::kFiveFree}, {4, test::kSingle}}, 8);
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 5);
    Prefer("total_score", 1000);
    Prefer("high_score", 50);
    Prefer("level_best_score_3", 20);
    Prefer("level_best_rating_3", 1);
    Boot();
    OpenMap();
    EXPECT_FALSE(StartPanelOf(Game()).GetNode().IsActiveSelf());
    EXPECT_EQ(Map().progressText->GetText(), "5 OF 8 COMPLETED");
    // Completed with a best, completed before bests were kept, next, locked.
    EXPECT_THAT(Shows(3), ::testing::ElementsAre("3", Stars(1), "BEST 20"));
    EXPECT_THAT(Shows(4), ::testing::ElementsAre("4", "\uF00C", "DONE"));
    EXPECT_THAT(Shows(6), ::testing::ElementsAre("6", "\uF04B", "PLAY"));
    EXPECT_THAT(Shows(7), ::testing::ElementsAre("7", "\uF023", ""));

    Press("Level3Button");
    EXPECT_FALSE(Map().IsShown());
    StepUntilPlaying();
    EXPECT_EQ(Game().GetCurrentLevel(), 3);
    EXPECT_FALSE(Game().IsRandomMode());
    EXPECT_EQ(PlayPanelOf(Game()).levelText->GetText(), "LEVEL 3");
    WinQuickly();
    // 5 cubes: 50, and a fifth more for the speed.
    EXPECT_EQ(Game().GetScore(), 60);
    EXPECT_EQ(Pref("level_best_score_3"), 60);
    EXPECT_EQ(Pref("level_best_rating_3"), 3);
    EXPECT_EQ(Pref("total_score"), 1060);
    EXPECT_EQ(Pref("high_score"), 60);
    EXPECT_EQ(Pref("highest_completed_level"), 5);
    const auto selected = Events("select_level");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]["params"][0]["name"], "level");
    EXPECT_EQ(selected[0]["params"][0]["value"], 3);
    const auto ends = Events("game_end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0]["params"][0]["value"], 3);

    // NEXT goes on to the level after the replayed one, itself completed...
    PressAndReload("NextButton");
    StepUntilPlaying();
    EXPECT_EQ(Game().GetCurrentLevel(), 4);
    EXPECT_EQ(PlayPanelOf(Game()).levelText->GetText(), "LEVEL 4");
    WinQuickly();
    EXPECT_EQ(Pref("highest_completed_level"), 5);
    EXPECT_EQ(Pref("level_best_score_4"), 12);
    // ...and home ends the replays: the start panel's level is the next one.
    PressAndReload("HomeButton");
    EXPECT_EQ(StartPanelOf(Game()).levelInfo->GetText(), "LEVEL 6");
    Press("StartButton");
    StepUntilPlaying();
    EXPECT_EQ(Game().GetCurrentLevel(), 6);
}

TEST_F(LevelMap, TheNextLevelOpensOnceItIsWon) {
    UseLevels({{3, test::kSingle}}, 6);
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 2);
    Boot();
    OpenMap();
    EXPECT_EQ(Map().StateOf(3, 2, 6), LevelMapPanel::State::Next);
    EXPECT_THAT(Shows(4), ::testing::ElementsAre("4", "\uF023", ""));
    Press("Level3Button");
    WinQuickly();
    EXPECT_EQ(Pref("highest_completed_level"), 3);
    EXPECT_EQ(Pref("level_best_score_3"), 12);

    PressAndReload("HomeButton");
    OpenMap();
    EXPECT_EQ(Map().progressText->GetText(), "3 OF 6 COMPLETED");
    EXPECT_THAT(Shows(3), ::testing::ElementsAre("3", Stars(3), "BEST 12"));
    EXPECT_THAT(Shows(4), ::testing::ElementsAre("4", "\uF04B", "PLAY"));
    // Closing the map brings the start panel back as it was.
    Press("LevelMapCloseButton");
    EXPECT_FALSE(Map().IsShown());
    EXPECT_TRUE(StartPanelOf(Game()).GetNode().IsActiveSelf());
    EXPECT_EQ(StartPanelOf(Game()).levelInfo->GetText(), "LEVEL 4");
}

TEST_F(LevelMap, LockedLevelsDoNotStart) {
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 2);
    Boot();
    OpenMap();
    Press("Level5Button");
    StepSeconds(1.0f);
    EXPECT_TRUE(Map().IsShown());
    EXPECT_EQ(Game().GetGameState(), GameState::None);
    EXPECT_FALSE(Game().IsLevelBuilt());
    EXPECT_EQ(log_.Count("Level 5 is locked"), 1u);
    // Nor does any number outside the open ones, asked for directly.
    const int total = 200;
    for (const int level : {0, -1, 4, total, total + 1}) {
        EXPECT_FALSE(Game().PlayLevel(level)) << level;
    }
    EXPECT_FALSE(Game().IsLevelBuilt());
    EXPECT_TRUE(Events("select_level").empty());
    // The open ones still do.
    Press("Level1Button");
    StepUntilPlaying();
    EXPECT_EQ(Game().GetCurrentLevel(), 1);
}

// Once every level is done, the start panel plays random levels, but a level
// chosen on the map is played as itself, and its end is reported.
TEST_F(LevelMap, EveryLevelDoneAChosenLevelIsStillANumberedOne) {
    UseLevels({{2, test::kSingle}}, 3);
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 3);
    Boot();
    OpenMap();
    EXPECT_THAT(Shows(3), ::testing::ElementsAre("3", "\uF00C", "DONE"));
    Press("Level2Button");
    StepUntilPlaying();
    EXPECT_FALSE(Game().IsRandomMode());
    EXPECT_EQ(Game().GetCurrentLevel(), 2);
    WinQuickly();
    EXPECT_EQ(Events("game_end").size(), 1u);
    EXPECT_EQ(Pref("level_best_score_2"), 12);
    EXPECT_EQ(Pref("highest_completed_level"), 3);
}

TEST_F(LevelMap, ADragScrollsTheGridWithInertiaAndTheCurrentLevelIsInViewWhenItOpens) {
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 150);
    Boot();
    OpenMap();
    // The level to play next is in view, on the grid's part of the screen.
    const auto [first, last] = Map().GetLevelsInView();
    EXPECT_LE(first, 151);
    EXPECT_GE(last, 151);
    const UIRectArea grid = *RectLayout::ScreenArea(Map().scrollView->GetNode());
    const UIRectArea cell = *RectLayout::ScreenArea(*CellOf(151).node);
    EXPECT_GE(cell.min.y, grid.min.y);
    EXPECT_LE(cell.max.y, grid.max.y);

    // A fling upwards that starts on a cell: the grid moves with the finger,
    // glides on after the release, slows down and stops; no level starts.
    ScrollView& scroll = *Map().scrollView;
    const float before = scroll.GetOffset();
    const glm::vec2 from = cell.Center();
    Drag(from, from + glm::vec2(0.0f, 400.0f), 4);
    const float released = scroll.GetOffset();
    EXPECT_GT(released, before + 200.0f);
    EXPECT_GT(scroll.GetVelocity(), 0.0f);
    StepSeconds(0.2f);
    EXPECT_GT(scroll.GetOffset(), released);
    StepSeconds(4.0f);
    EXPECT_EQ(scroll.GetVelocity(), 0.0f);
    const float resting = scroll.GetOffset();
    Step(10);
    EXPECT_EQ(scroll.GetOffset(), resting);
    EXPECT_FALSE(Game().IsLevelBuilt());
    EXPECT_TRUE(Map().IsShown());
    EXPECT_GT(Map().GetLevelsInView().first, first);

    // Down to the top, past it: the grid stops at its first row.
    const glm::vec2 middle = grid.Center();
    for (int i = 0; i < 20; ++i) {
        Drag(middle, middle - glm::vec2(0.0f, 600.0f), 3);
    }
    StepSeconds(2.0f);
    EXPECT_EQ(scroll.GetOffset(), 0.0f);
    EXPECT_EQ(Map().GetLevelsInView().first, 1);
    EXPECT_THAT(Shows(1), ::testing::ElementsAre("1", "\uF00C", "DONE"));
}

}  // namespace
}  // namespace cubefly
