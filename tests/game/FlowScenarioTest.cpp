/*
 * Follows the game from the start panel through play to the end panel and the scene reload after
 * it, checking labels, scores and stored records on the way. Tests store preferences and choose
 * levels before Boot, then press buttons and step simulated time. GameFlow has the shared moves,
 * above all ClearBoard, which wins a level by tapping whichever cube is in front. The
 * parameterized suites cover the edges: stored levels outside the set, the speed bands of the
 * score, and wins timed exactly on a band's limit.
 */
#include <gmock/gmock.h>

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "game/UserData.h"
#include "scenes/GameScenes.h"
#include "screens/EndPanel.h"
#include "screens/PlayPanel.h"
#include "screens/StartPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;

// A finished tutorial: the start panel shows and nothing plays until asked.
class GameFlow : public GameScenario {
protected:
    void SetUp() override { Prefer("is_tutorial_completed", 1); }

    void StartLevel() {
        Press("StartButton");
        StepUntilPlaying();
    }
    // Taps every cube that can be tapped now, front ones first, until none is left.
    void ClearBoard(float lastTapAtPlayTime = 0.0f) {
        // Each round taps one cube and then collects the rest anew, since a cube that leaves can
        // uncover others. A round either completes a cube or fails an ASSERT, so the loop ends.
        // The ASSERT returns from this helper only; the calling test runs on.
        for (;;) {
            std::vector<CubeObject*> left;
            for (CubeObject* cube : Game().GetAllCubes()) {
                if (!cube->IsCompleted()) {
                    left.push_back(cube);
                }
            }
            if (left.empty()) {
                return;
            }
            // Only the last cube waits for the given time, because the winning tap fixes the
            // duration and with it the average per cube.
            if (left.size() == 1 && lastTapAtPlayTime > 0.0f) {
                StepUntilPlayTime(lastTapAtPlayTime);
            }
            bool tapped = false;
            for (CubeObject* cube : left) {
                if (FrontAt(*cube)) {
                    TapCube(*cube);
                    ASSERT_TRUE(cube->IsCompleted()) << "a tapped free cube did not fly";
                    tapped = true;
                    break;
                }
            }
            ASSERT_TRUE(tapped) << "no cube is in front";
        }
    }
    // Casts a ray through the cube's own screen point; if the nearest hit is another node, a tap
    // there would reach that one instead.
    bool FrontAt(const CubeObject& cube) {
        const Camera* camera = Game().camera3d;
        const auto hit =
            GetEngine().Physics().Raycast(camera->ScreenPointToRay(ScreenPointOf(cube)), 100.0f);
        return hit && hit->node == &cube.GetNode();
    }
    std::string Label(const Text* text) { return text != nullptr ? text->GetText() : "<none>"; }
};

TEST_F(GameFlow, StartPanelShowsTheTargetLevelThenTheLevelPlays) {
    // The target is the level after the highest completed one, here 3 + 1 = 4.
    Prefer("highest_completed_level", 3);
    Prefer("total_score", 77);
    Boot();
    StartPanel& start = StartPanelOf(Game());
    EXPECT_TRUE(start.GetNode().IsActiveSelf());
    EXPECT_EQ(Label(start.levelInfo), "LEVEL 4");
    EXPECT_EQ(Label(start.totalScoreText), "77");
    EXPECT_FALSE(PlayPanelOf(Game()).GetNode().IsActiveSelf());
    EXPECT_EQ(Game().GetGameState(), GameState::None);

    StartLevel();
    EXPECT_EQ(Game().GetCurrentLevel(), 4);
    EXPECT_EQ(Game().GetInvalidMoveLimit(), 5);
    EXPECT_TRUE(PlayPanelOf(Game()).GetNode().IsActiveSelf());
    EXPECT_EQ(Label(PlayPanelOf(Game()).levelText), "LEVEL 4");
    EXPECT_EQ(Label(PlayPanelOf(Game()).invalidMoveLimitText), "ERROR LIMIT: 5");
}

TEST_F(GameFlow, TheWorkedExampleScoresAndRecordsAWin) {
    UseLevels({{1, test::kSingle}, {2, test::kTwelveFree}}, 3);
    Prefer("highest_completed_level", 1);
    Prefer("total_score", 6);
    Boot();
    StartLevel();
    ASSERT_EQ(Game().GetAllCubes().size(), 12u);
    // The last tap at 13.2 s makes the average 13.2 / 12 = 1.1 s, a SUPER win: 12 cubes at 10
    // points plus 2 each give 144, and the stored 6 makes the total 150.
    ClearBoard(13.2f);
    const double wonAt = GetEngine().Time();
    EXPECT_EQ(Game().GetEndGameState(), EndGameState::Win);
    EXPECT_EQ(Game().GetScore(), 144);
    EXPECT_EQ(Pref("total_score"), 150);
    EXPECT_EQ(Pref("high_score"), 144);
    EXPECT_EQ(Pref("highest_completed_level"), 2);

    // The end panel follows 2.0 s after the winning tap, its rating 1.3 s later.
    EndPanel& end = EndPanelOf(Game());
    StepUntil([&] { return end.IsShown(); });
    // Simulated time moves in whole frames, so the panel can appear up to about a frame off the
    // exact delay.
    EXPECT_NEAR(GetEngine().Time() - wonAt, 2.0, 1.5 * kDt);
    EXPECT_FALSE(PlayPanelOf(Game()).GetNode().IsActiveSelf());
    EXPECT_EQ(Label(end.titleText), "COMPLETED");
    EXPECT_EQ(Label(end.levelText), "LEVEL: 2");
    EXPECT_EQ(Label(end.nextButtonText), "NEXT");
    StepSeconds(1.4f);
    EXPECT_EQ(Label(end.scoreRatingText), "RATING: SUPER (+24)");
    // Leaves time for the score labels to finish counting up before their final values are read.
    StepSeconds(3.0f);
    EXPECT_EQ(Label(end.scoreText), "SCORE: 144");
    EXPECT_EQ(Label(end.totalScoreText), "TOTAL SCORE: 150");

    // Next: the scene reloads straight into level 3.
    PressAndReload("NextButton");
    EXPECT_FALSE(StartPanelOf(Game()).GetNode().IsActiveSelf());
    EXPECT_EQ(Game().GetCurrentLevel(), 3);
}

// A stored record beyond either end of the level set starts within it.
struct StoredLevelCase {
    const char* name;
    // The value put in the preferences as highest_completed_level before boot.
    int stored;
    const char* startText;
    bool random;
    int level;  // the level that plays; 0 for any (random mode)
};

// GoogleTest finds this overload by argument-dependent lookup and names the case in its messages,
// where it would otherwise print the raw bytes of the struct.
void PrintTo(const StoredLevelCase& c, std::ostream* out) {
    *out << c.name;
}

class StoredLevel : public GameFlow, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevel, StartsWithinTheLevelSet) {
    Prefer("highest_completed_level", GetParam().stored);
    Boot();  // the shipped set of 200
    // One more than the largest int would overflow, so the target has to be held at 200, with
    // random mode taking over. From -5 the game starts at level 1.
    EXPECT_EQ(Label(StartPanelOf(Game()).levelInfo), GetParam().startText);
    StartLevel();
    EXPECT_EQ(Game().IsRandomMode(), GetParam().random);
    if (GetParam().level > 0) {
        EXPECT_EQ(Game().GetCurrentLevel(), GetParam().level);
    }
    // Starting a level leaves the stored value as it was, even when it is out of range.
    EXPECT_EQ(Pref("highest_completed_level"), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredLevel,
                         ::testing::Values(StoredLevelCase{"LargestInt", 2147483647,
                                                           "LEVEL 200 (MAX)", true, 0},
                                           StoredLevelCase{"Negative", -5, "LEVEL 1", false, 1}),
                         [](const auto& tc) { return std::string(tc.param.name); });

// A total at the top of the stored range stays there, and the end panel counts
// up to it without passing it.
TEST_F(GameFlow, ATotalScoreAtTheTopOfItsRangeSaturates) {
    UseLevels({{1, test::kSingle}, {2, test::kSingle}}, 3);
    Prefer("highest_completed_level", 1);
    // Leaves room for just three more points, and the win is worth more, so a plain int sum would
    // overflow.
    Prefer("total_score", 2147483647 - 3);
    Boot();
    StartLevel();
    ClearBoard();
    EXPECT_EQ(Game().GetEndGameState(), EndGameState::Win);
    EXPECT_GT(Game().GetScore(), 3);
    EXPECT_EQ(Pref("total_score"), 2147483647);
    EndPanel& end = EndPanelOf(Game());
    StepUntil([&] { return end.IsShown(); });
    StepSeconds(5.0f);
    EXPECT_EQ(Label(end.totalScoreText), "TOTAL SCORE: 2147483647");
}

struct ScoreCase {
    const char* name;
    int cubes;
    bool hard;
    // Average seconds per cube; a lower one earns the higher rating.
    float average;
    int score;
    const char* rating;
};

// Calls the scoring function directly, without booting a game.
class WinScores : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(WinScores, FollowTheSpeedBands) {
    const ScoreCase& c = GetParam();
    // A cube is worth 10 points, plus 2 for SUPER or 1 for VERY GOOD, and hard mode doubles it
    // all: 12 cubes at VERY GOOD give 12 × 11 × 2 = 264, of which 24 is the bonus. The limits 1.2
    // s and 1.7 s belong to the faster band, while 1.71 s is only GOOD.
    const auto won = GameManager::ScoreWin(c.cubes, c.hard, c.average);
    EXPECT_EQ(won.score, c.score);
    EXPECT_EQ(won.rating, c.rating);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WinScores,
    ::testing::Values(ScoreCase{"WorkedExample", 12, false, 13.2f / 12, 144, "SUPER (+24)"},
                      ScoreCase{"WorkedExampleHard", 12, true, 1.5f, 264, "VERY GOOD (+24)"},
                      ScoreCase{"ExactlySuper", 5, false, 6.0f / 5, 60, "SUPER (+10)"},
                      ScoreCase{"ExactlyVeryGood", 5, false, 8.5f / 5, 55, "VERY GOOD (+5)"},
                      ScoreCase{"Good", 5, false, 1.71f, 50, "GOOD"},
                      ScoreCase{"NoCubeTimed", 3, false, 0.0f, 36, "SUPER (+6)"}),
    [](const auto& tc) { return std::string(tc.param.name); });

// The band edges through real play: 5 cubes won at exactly 6.0 s and 8.5 s of
// play, on a clock whose frame time adds up without rounding.
class EdgeAverages : public GameFlow,
                     public ::testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(EdgeAverages, CountAsTheFasterBand) {
    UseLevels({{1, test::kSingle}, {2, test::kFiveFree}});
    Prefer("highest_completed_level", 1);
    Boot(1.0f / 64.0f);
    StartLevel();
    ClearBoard(GetParam().first);
    // Exact equality holds because 6.0 s is 384 frames of 1/64 s and 8.5 s is 544. The averages
    // then sit right on the limits of 1.2 s and 1.7 s.
    EXPECT_EQ(Game().GetGameDuration(), GetParam().first);
    EXPECT_EQ(Game().GetScore(), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Edges, EdgeAverages,
                         ::testing::Values(std::pair{6.0f, 60}, std::pair{8.5f, 55}));

TEST_F(GameFlow, ALossByErrorsLeavesTheRecordAndShowsTheEndPanelLater) {
    UseLevels({{1, test::kSingle}, {2, test::kFacingPair}});
    Prefer("highest_completed_level", 1);
    Prefer("total_score", 40);
    Prefer("high_score", 30);
    Boot();
    StartLevel();
    // Five bumps use up the limit of 5. Touch is disabled while a bump runs, so each tap has to
    // wait until the one before has finished or it would not count.
    for (int i = 0; i < 5; ++i) {
        TapCubeWhenTouchable(Cube(0));
    }
    EXPECT_EQ(Game().GetEndGameState(), EndGameState::Lose);
    EXPECT_FALSE(Game().cubeRoot->IsActiveSelf());
    const double lostAt = GetEngine().Time();
    EndPanel& end = EndPanelOf(Game());
    StepUntil([&] { return end.IsShown(); });
    // After a loss the panel takes 2.7 s, against 2.0 s after a win.
    EXPECT_NEAR(GetEngine().Time() - lostAt, 2.7, 1.5 * kDt);
    EXPECT_EQ(Label(end.titleText), "GAME OVER");
    EXPECT_EQ(Label(end.nextButtonText), "REPLAY");
    EXPECT_EQ(Label(end.scoreRatingText), "RATING: ---");
    EXPECT_EQ(Game().GetScore(), 0);
    // Total, high score and level keep the values stored before boot: a loss adds nothing and
    // takes nothing away.
    EXPECT_EQ(Pref("total_score"), 40);
    EXPECT_EQ(Pref("high_score"), 30);
    EXPECT_EQ(Pref("highest_completed_level"), 1);
    // The error label went down with the loss.
    EXPECT_EQ(PlayPanelOf(Game()).invalidMoveLimitText->GetNode().GetRect()->anchoredPosition.y,
              PlayPanel::MoveDownY);

    PressAndReload("NextButton");  // replay: the same level again
    EXPECT_EQ(Game().GetCurrentLevel(), 2);
}

TEST_F(GameFlow, HardModeCountdownEndsALevelOfTwentyCubesAfter24Seconds) {
    UseLevels({{1, test::kSingle}, {2, test::TwentyLocked()}});
    Prefer("highest_completed_level", 1);
    Prefer("hard_mode", 1);
    Boot();
    StartLevel();
    EXPECT_TRUE(Game().IsHardMode());
    // 24 s works out at 1.2 s for each of the 20 cubes.
    EXPECT_FLOAT_EQ(Game().GetRemainTime(), 24.0f);
    EXPECT_EQ(Label(PlayPanelOf(Game()).timeText), "HARD MODE: 00:24");
    // The two steps bracket the limit: still playing at 23.9 s, lost by 24.1 s without a single
    // tap.
    StepSeconds(23.9f);
    EXPECT_EQ(Game().GetGameState(), GameState::Playing);
    StepSeconds(0.2f);
    EXPECT_EQ(Game().GetEndGameState(), EndGameState::Lose);
    // Exactly zero: the part of the frame that runs past the limit must not leave a negative
    // remainder.
    EXPECT_EQ(Game().GetRemainTime(), 0.0f);
    EXPECT_FALSE(Game().cubeRoot->IsActiveSelf());
    // Gives the time label a second to finish sliding down.
    StepSeconds(1.0f);
    EXPECT_EQ(PlayPanelOf(Game()).timeText->GetNode().GetRect()->anchoredPosition.y,
              PlayPanel::MoveDownY);
}

TEST_F(GameFlow, HomeReloadsWithTheStartPanel) {
    UseLevels({{1, test::kSingle}, {2, test::kSingle}, {3, test::kSingle}});
    Prefer("highest_completed_level", 1);
    Boot();
    StartLevel();
    TapCube(Cube(0));
    StepUntil([&] { return EndPanelOf(Game()).IsShown(); });
    PressAndReload("HomeButton");
    EXPECT_TRUE(StartPanelOf(Game()).GetNode().IsActiveSelf());
    // The win raised the record to 2, so the start panel now offers level 3. The next button would
    // have gone straight into play.
    EXPECT_EQ(Label(StartPanelOf(Game()).levelInfo), "LEVEL 3");
}

}  // namespace
}  // namespace cubefly
