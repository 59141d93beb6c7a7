// The hint button played as a player would: a hint makes a cube that a tap
// would send flying breathe, never taps for the player, is free once an
// attempt and takes a rewarded video after that; a replay starts afresh, and
// the tutorial has no hint.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "game/HintManager.h"
#include "platform/analytics/LocalAnalyticsSdk.h"
#include "scenes/GameScenes.h"
#include "screens/PlayPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;

// Four cubes in a row along x: three pointing right, each blocked by the
// next, and the last pointing up, the one free cube. The third, farthest out
// along its arrow, is the first one asked, and is blocked.
const std::string kRowRightThenUp = "4,1,1\n0,90,0\n0,90,0\n0,90,0\n270,0,0\n";

// Seen from above (x to the right, z away from the viewer):
//     z=1   .   Av  .
//     z=0   B>  .  <C
// B and C face each other; A, pointing toward the viewer, is the one free
// cube. B's bump carries it through the cell in front of A, and back.
const std::string kBumpAcrossTheWay = "3,1,2\n0,90,0\nE\nE\n0,180,0\n0,270,0\nE\n";

class Hints : public GameScenario {
protected:
    HintManager& Hint() { return *HintManager::Instance(); }
    PlayPanel& Play() { return PlayPanelOf(Game()); }
    bool Shown(const char* popup) {
        return GetEngine()
            .GetPersistentScene()
            .FindRoot("UIManager")
            ->FindChild(popup)
            ->IsActiveSelf();
    }
    float ScaleOf(size_t cube) { return Cube(cube).GetNode().GetLocalScale().x; }
    // The "use_hint" events sent, as (level, from_video).
    std::vector<std::pair<int, int>> HintEvents() {
        std::istringstream lines(test::ReadFile(dir_ / "data" / LocalAnalyticsSdk::kEventsFile));
        std::vector<std::pair<int, int>> events;
        for (std::string line; std::getline(lines, line);) {
            const auto event = nlohmann::json::parse(line);
            if (event["event"] == "use_hint") {
                EXPECT_EQ(event["params"][0]["name"], "level");
                EXPECT_EQ(event["params"][1]["name"], "from_video");
                events.emplace_back(event["params"][0]["value"], event["params"][1]["value"]);
            }
        }
        return events;
    }
    void PlayReturning(const std::string& level) {
        Prefer("is_tutorial_completed", 1);
        Prefer("highest_completed_level", 1);
        UseLevels({{1, test::kSingle}, {2, level}}, 3);
        Boot();
        StepSeconds(2.0f);  // the rewarded ad has loaded
        Press("StartButton");
        StepUntilPlaying();
    }
};

TEST_F(Hints, TheFreeHintBreathesACubeThatCanFlyAndTheNextOneTakesAVideo) {
    PlayReturning(kRowRightThenUp);
    EXPECT_FALSE(Play().hintVideoMark->IsActiveSelf());
    Press("HintButton");
    ASSERT_EQ(Hint().GetHintCube(), &Cube(3));
    StepSeconds(HintManager::PulsePeriod / 4.0f);
    EXPECT_NEAR(ScaleOf(3), 1.0f + HintManager::PulseHalf, 0.02f);
    for (size_t blocked : {0u, 1u, 2u}) {
        EXPECT_EQ(ScaleOf(blocked), 1.0f) << blocked;
    }
    EXPECT_EQ(HintEvents(), (std::vector<std::pair<int, int>>{{2, 0}}));

    // It never taps: the cube waits, and a second press while it breathes does nothing.
    Press("HintButton");
    StepSeconds(1.0f);
    EXPECT_FALSE(Cube(3).IsCompleted());
    EXPECT_EQ(Game().GetMoveCount(), 0);
    EXPECT_FALSE(Shown("HintVideoPopup"));
    EXPECT_EQ(HintEvents().size(), 1u);
    EXPECT_TRUE(Play().hintVideoMark->IsActiveSelf());  // the next one takes a video

    // The tap rule agrees: tapped, the cube flies, and the breathing stops at its rest size.
    TapCube(Cube(3));
    ASSERT_TRUE(Cube(3).IsCompleted());
    Step();
    EXPECT_EQ(Hint().GetHintCube(), nullptr);
    EXPECT_EQ(ScaleOf(3), 1.0f);

    Press("HintButton");
    StepSeconds(0.6f);
    ASSERT_TRUE(Shown("HintVideoPopup"));
    EXPECT_EQ(Hint().GetHintCube(), nullptr);
    Press("HintWatchButton");
    StepSeconds(6.0f);                         // the video counts down to its reward
    Press("Close");                            // the ad's close control
    EXPECT_EQ(Hint().GetHintCube(), nullptr);  // the popup is still hiding
    StepSeconds(1.0f);
    EXPECT_FALSE(Shown("HintVideoPopup"));
    EXPECT_EQ(Hint().GetHintCube(), &Cube(2));  // freed by the cube that flew
    EXPECT_EQ(HintEvents(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 1}}));
    EXPECT_TRUE(Play().hintVideoMark->IsActiveSelf());
}

TEST_F(Hints, AClosedVideoOfferGivesNoHintAndAReplayStartsWithAFreeOne) {
    PlayReturning(kRowRightThenUp);
    Press("HintButton");
    TapCube(Cube(3));
    Step();
    Press("HintButton");
    StepSeconds(0.6f);
    Press("HintVideoCloseButton");
    StepSeconds(1.0f);
    EXPECT_EQ(Hint().GetHintCube(), nullptr);

    Press("ReplayButton");
    StepSeconds(0.6f);
    PressAndReload("YesButton");
    StepUntilPlaying();
    EXPECT_FALSE(Play().hintVideoMark->IsActiveSelf());
    Press("HintButton");
    EXPECT_EQ(Hint().GetHintCube(), &Cube(3));
    EXPECT_FALSE(Shown("HintVideoPopup"));
    EXPECT_EQ(HintEvents(), (std::vector<std::pair<int, int>>{{2, 0}, {2, 0}}));
}

TEST_F(Hints, AnotherCubesBumpAcrossItsWayKeepsTheHintAndTheLevelsEndStopsIt) {
    PlayReturning(kBumpAcrossTheWay);
    Press("HintButton");
    ASSERT_EQ(Hint().GetHintCube(), &Cube(1));  // A
    TapCube(Cube(0));                           // B bumps toward C
    StepSeconds(0.18f);
    ASSERT_TRUE(Game().IsTouchDisabled());
    ASSERT_FALSE(Cube(1).CanFlyOut());  // B stands in A's way right now
    EXPECT_EQ(Hint().GetHintCube(), &Cube(1));
    StepUntil([&] { return !Game().IsTouchDisabled(); });
    Step();
    EXPECT_EQ(Hint().GetHintCube(), &Cube(1));

    // Four more bumps use up the errors: the level is lost, the breathing ends.
    for (int i = 0; i < 4; ++i) {
        TapCubeWhenTouchable(Cube(0));
    }
    ASSERT_EQ(Game().GetEndGameState(), EndGameState::Lose);
    Step();
    EXPECT_EQ(Hint().GetHintCube(), nullptr);
    EXPECT_EQ(ScaleOf(1), 1.0f);
}

TEST_F(Hints, ABoardWithNoFreeCubeKeepsTheFreeHint) {
    PlayReturning(test::TwentyLocked());
    Press("HintButton");
    EXPECT_EQ(Hint().GetHintCube(), nullptr);
    EXPECT_TRUE(Hint().HasHint());
    EXPECT_FALSE(Play().hintVideoMark->IsActiveSelf());
    EXPECT_TRUE(HintEvents().empty());
    EXPECT_EQ(log_.Count(HintManager::NoFreeCubeLog), 1u);
}

TEST_F(Hints, ARandomLevelsHintBreathesButIsNotReported) {
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 2);
    UseLevels({{1, kRowRightThenUp}, {2, kRowRightThenUp}}, 3);
    Boot();
    Press("RandomButton");
    StepUntilPlaying();
    ASSERT_TRUE(Game().IsRandomMode());
    Press("HintButton");
    EXPECT_EQ(Hint().GetHintCube(), &Cube(3));
    StepSeconds(1.0f);
    EXPECT_TRUE(HintEvents().empty());
}

TEST_F(Hints, TheTutorialHasNoHintButton) {
    UseLevels({{1, test::kFiveFree}}, 3);
    Boot();
    StepUntilPlaying();
    ASSERT_TRUE(Game().IsTutorial());
    EXPECT_FALSE(Play().hintButton->IsActiveSelf());
    EXPECT_EQ(Button::FindActive(GetEngine(), "HintButton"), nullptr);
    EXPECT_FALSE(Hint().CanHint());
}

}  // namespace
}  // namespace cubefly
