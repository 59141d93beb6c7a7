/*
 * Plays the game through simulated input and stepped game time and checks what the player gets to
 * see: camera distance, block rotation, the tutorial hand, theme colours and the choice of random
 * levels. Each test stores its preferences, and its own levels if it needs them, before Boot,
 * because the boot acts on them. It then presses buttons, taps or drags, and lets frames pass with
 * the Step calls before it reads the outcome from Game(). Expected durations and distances are
 * written as numbers, so they must follow any change of the game's own timings.
 */
#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <set>

#include "engine/Material.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Constants.h"
#include "game/GlobalData.h"
#include "game/LevelText.h"
#include "scenes/GameScenes.h"
#include "screens/EndPanel.h"
#include "screens/PlayPanel.h"
#include "screens/StartPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;

// Degrees between two rotations. The absolute value treats a quaternion and its negative as the
// same rotation, and the cap at 1 keeps rounding from pushing acos into NaN. A dot product of
// 0.966 gives an acos of 15 degrees, doubled to 30.
float Angle(const glm::quat& a, const glm::quat& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

class View : public GameScenario {
protected:
    // With level 1 stored as completed, StartButton opens level 2, the facing pair. The tap test
    // relies on this: its cube is blocked, so a tap costs an invalid move instead of freeing the
    // cube.
    void PlaySingle() {
        Prefer("is_tutorial_completed", 1);
        Prefer("highest_completed_level", 1);
        UseLevels({{1, test::kSingle}, {2, test::kFacingPair}}, 3);
        Boot();
        Press("StartButton");
        StepUntilPlaying();
    }
    float CameraZ() { return Game().camera3d->GetNode().GetLocalPosition().z; }
};

TEST_F(View, TheIntroTurnsTheBlockBeforePlayStarts) {
    PlaySingle();
    // +30° about world y, then -30° about world x.
    const glm::quat expected = glm::angleAxis(glm::radians(-30.0f), glm::vec3(1, 0, 0)) *
                               glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
    EXPECT_LT(Angle(Game().cubeRoot->GetRotation(), expected), 0.01f);
}

TEST_F(View, ATapTapsButAnyDragTurnsInstead) {
    PlaySingle();
    const glm::quat before = Game().cubeRoot->GetRotation();
    const glm::vec2 point = ScreenPointOf(Cube(0));
    // One drag event past the threshold: the release ends a rotation.
    Drag(point, point + glm::vec2(60.0f, 0.0f), 1);
    // The drag began on the cube itself, so the untouched limit of 5 shows that the release did
    // not count as a tap as well.
    EXPECT_FALSE(Cube(0).IsCompleted());
    EXPECT_EQ(Game().GetInvalidMoveLimit(), 5);
    EXPECT_GT(Angle(Game().cubeRoot->GetRotation(), before), 1.0f);
    // A press and release without movement taps the cube under the finger.
    TapCube(Cube(0));
    EXPECT_EQ(Game().GetInvalidMoveLimit(), 4);
}

TEST_F(View, ZoomStaysWithinHalfTheFramedDistanceAndDropsPressesWhileRunning) {
    PlaySingle();
    const float framed = Game().GetOriginalCameraZ();
    // The numbers below hold only for this distance: half of 10 is 5, so the camera may move
    // between -15 and -5.
    ASSERT_FLOAT_EQ(framed, -10.0f);
    Press("ZoomInButton");
    Press("ZoomInButton");  // dropped: a zoom runs
    StepSeconds(0.2f);
    // One press moves the camera by 1, from -10 to -9. Had the second press been queued or added,
    // this would head for -8.
    EXPECT_FLOAT_EQ(CameraZ(), -9.0f);
    // Six more steps from -9 would end at -3 without the limit. The wait of 0.25 s outlasts a
    // zoom, so none of these presses is dropped.
    for (int i = 0; i < 6; ++i) {
        Press("ZoomInButton");
        StepSeconds(0.25f);
    }
    EXPECT_FLOAT_EQ(CameraZ(), -5.0f);  // framed + |framed × 0.5|
    // Twelve steps out from -5 would reach -17, so this too runs into the limit.
    for (int i = 0; i < 12; ++i) {
        Press("ZoomOutButton");
        StepSeconds(0.25f);
    }
    EXPECT_FLOAT_EQ(CameraZ(), -15.0f);
}

TEST_F(View, ResetRestoresFramingAndAnUnturnedBlockIn04Seconds) {
    PlaySingle();
    Press("ZoomInButton");
    StepSeconds(0.3f);
    Drag({540.0f, 700.0f}, {800.0f, 900.0f}, 4);
    // Makes sure the zoom really moved the camera, or the restored distance below would prove
    // nothing.
    ASSERT_NE(CameraZ(), Game().GetOriginalCameraZ());
    Press("ResetButton");
    StepSeconds(0.2f);
    EXPECT_TRUE(Game().IsResetTransform());
    Press("ResetButton");  // dropped: a reset runs
    // This completes 0.4 s since the first press. If the second press had restarted the reset, it
    // would still be running here.
    StepSeconds(0.2f);
    EXPECT_FALSE(Game().IsResetTransform());
    EXPECT_FLOAT_EQ(CameraZ(), Game().GetOriginalCameraZ());
    // The target is the identity rotation, not the tilted pose in which the intro leaves the
    // block.
    EXPECT_LT(Angle(Game().cubeRoot->GetRotation(), glm::quat(1, 0, 0, 0)), 0.01f);
}

// A view reset pressed while a cube bumps turns the block back under the
// bump: the cube still ends on its own cell, so its arrow meets its blocker
// as before and the tap rule keeps working on the cells of the level.
struct ResetDuringBumpCase {
    const char* name;
    int level;
    std::string text;            // empty: the shipped level
    size_t bumper;               // the cube tapped first; it is blocked
    std::vector<size_t> retaps;  // cubes that must still be blocked afterwards
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case by its name
// instead of dumping its bytes.
void PrintTo(const ResetDuringBumpCase& c, std::ostream* os) {
    *os << c.name;
}

class ResetDuringBump : public GameScenario,
                        public ::testing::WithParamInterface<ResetDuringBumpCase> {};

TEST_P(ResetDuringBump, LeavesEveryCubeOnItsCellAndBlockedCubesBlocked) {
    const ResetDuringBumpCase& c = GetParam();
    Prefer("is_tutorial_completed", 1);
    // The start button opens the level after the highest completed one, so storing one less
    // selects the level under test.
    Prefer("highest_completed_level", c.level - 1);
    if (!c.text.empty()) {
        UseLevels({{1, test::kSingle}, {c.level, c.text}}, c.level + 1);
    }
    const std::string text =
        c.text.empty()
            ? test::ReadFile(std::string(CUBEFLY_SOURCE_DIR) + "/Levels/" + std::to_string(c.level))
            : c.text;
    // Parsed here separately from the game, so the expected cells come from the level text itself.
    // The loop below compares by index and needs the game to keep its cubes in the order of the
    // text.
    const auto level = LevelText::Parse(text, c.level);
    ASSERT_TRUE(level.IsOk());
    Boot();
    Press("StartButton");
    StepUntilPlaying();
    ASSERT_EQ(Game().GetCurrentLevel(), c.level);
    ASSERT_EQ(Game().GetAllCubes().size(), level.Value().cubes.size());

    Drag({540.0f, 960.0f}, {540.0f, 760.0f}, 4);  // the player tips the block
    TapCube(Cube(c.bumper));
    // Disabled touch shows that the bump is under way, which the reset below needs in order to
    // fall in the middle of it.
    ASSERT_TRUE(Game().IsTouchDisabled()) << "the first tap bumps";
    ASSERT_FALSE(Cube(c.bumper).IsCompleted());
    Press("ResetButton");  // while the bump runs
    ASSERT_TRUE(Game().IsTouchDisabled());
    ASSERT_TRUE(Game().IsResetTransform());
    // Waits for both flags, since the bump and the reset may end at different frames.
    StepUntil([&] { return !Game().IsTouchDisabled() && !Game().IsResetTransform(); });
    Step();

    for (size_t i = 0; i < level.Value().cubes.size(); ++i) {
        const glm::vec3 cell(level.Value().cubes[i].cell);
        // The parent is checked as well, because a local position can be compared with a cell only
        // when it is measured from cubeParent.
        EXPECT_EQ(Cube(i).GetNode().GetParent(), Game().cubeParent) << "cube " << i;
        EXPECT_LT(glm::distance(Cube(i).GetNode().GetLocalPosition(), cell), 1e-4f)
            << "cube " << i << " is off its cell";
    }
    // Read after the first bump. For the facing pair it is 4, and the two taps that follow must
    // bring it to 3 and then 2, which leaves the level running.
    int limit = Game().GetInvalidMoveLimit();
    for (const size_t index : c.retaps) {
        TapCubeWhenTouchable(Cube(index));
        EXPECT_FALSE(Cube(index).IsCompleted()) << "cube " << index << " was freed";
        EXPECT_EQ(Game().GetInvalidMoveLimit(), --limit) << "cube " << index << " did not bump";
    }
    EXPECT_EQ(Game().GetGameState(), GameState::Playing) << "the level ended";
}

// The facing pair's text starts with the size, 4 by 1 by 1, followed by one line for each cell: a
// rotation for a cube or E for an empty cell.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResetDuringBump,
    ::testing::Values(
        // Two cubes facing each other across two empty cells: never won.
        ResetDuringBumpCase{"FacingPair", 2, "4,1,1\n0,90,0\nE\nE\n0,270,0\n", 0, {0, 1}},
        // The shipped level 25: the cube at (1,0,0) looks at the one at (1,0,2).
        ResetDuringBumpCase{"ShippedLevel25", 25, "", 4, {4}}),
    [](const auto& param) { return std::string(param.param.name); });

// --- Tutorial ----------------------------------------------------------------------

class TutorialRun : public GameScenario {};

TEST_F(TutorialRun, LeadsThroughTheCubesInItsOrderAndOnlyTheTargetReacts) {
    Boot();  // a first run: the shipped tutorial level
    EXPECT_TRUE(Game().IsTutorial());
    EXPECT_FALSE(StartPanelOf(Game()).GetNode().IsActiveSelf());
    StepUntilPlaying();
    ASSERT_EQ(Game().GetAllCubes().size(), 4u);
    std::vector<int> order;
    for (int step = 0; step < 4; ++step) {
        // The hand is hidden after each correct tap, as the end of this loop checks, so its return
        // marks the next target as ready.
        StepUntil([&] { return Game().tutorialHand->IsActiveSelf(); });
        CubeObject* target = Game().GetTargetCube();
        ASSERT_NE(target, nullptr);
        const auto& cubes = Game().GetAllCubes();
        order.push_back(
            static_cast<int>(std::find(cubes.begin(), cubes.end(), target) - cubes.begin()));
        // The hand sits 45 left of and 100 below the cube's point on the canvas.
        const glm::vec2 expected =
            Game().WorldToCanvasPoint(target->GetNode().GetPosition()) + GameManager::HandOffset;
        Step();
        EXPECT_LT(glm::distance(Game().tutorialHand->GetRect()->anchoredPosition, expected), 1.0f);
        // Any other cube ignores a tap: no bump, no error.
        for (CubeObject* other : cubes) {
            // On the last step the target is the only cube left, so no other cube is tapped.
            if (other != target && !other->IsCompleted()) {
                Tap(ScreenPointOf(*other));
                EXPECT_FALSE(other->IsCompleted());
                EXPECT_EQ(Game().GetInvalidMoveLimit(), 5);
                break;
            }
        }
        Tap(ScreenPointOf(*target));
        ASSERT_TRUE(target->IsCompleted()) << "step " << step;
        Step();
        EXPECT_FALSE(Game().tutorialHand->IsActiveSelf());
    }
    // Indices into GetAllCubes. The headless scripts tap the tutorial's cubes in this same order,
    // so a changed tutorial level must be carried over to them.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 1}));
    EXPECT_EQ(Game().GetEndGameState(), EndGameState::Win);
    EXPECT_EQ(Pref("is_tutorial_completed"), 1);
    StepUntil([&] { return EndPanelOf(Game()).IsShown(); });
    PressAndReload("NextButton");
    EXPECT_FALSE(Game().IsTutorial());
    EXPECT_EQ(Game().GetCurrentLevel(), 2);
}

TEST_F(TutorialRun, IsMarkedCompletedWhenLostToo) {
    // Level 1 becomes a facing pair, which cannot be won, and the five bumps below use up the
    // whole limit of 5.
    UseLevels({{1, test::kFacingPair}}, 3);
    Boot();
    StepUntilPlaying();
    for (int i = 0; i < 5; ++i) {
        TapCubeWhenTouchable(Cube(0));
    }
    EXPECT_EQ(Game().GetEndGameState(), EndGameState::Lose);
    EXPECT_EQ(Pref("is_tutorial_completed"), 1);
}

// --- Themes ------------------------------------------------------------------------

class Themes : public GameScenario {
protected:
    // Only stores a preference. Each test calls Boot itself, after adding the theme preferences it
    // needs.
    void SetUp() override { Prefer("is_tutorial_completed", 1); }
    Color Background() { return Game().background->GetColor(); }
    Color CubeColor() { return Game().cubeMaterial->GetColor(); }
    // Compares all four channels at once by distance, with a small tolerance for rounding in
    // products such as r × 0.65.
    void ExpectColor(const Color& a, const Color& b) {
        EXPECT_LT(glm::distance(a, b), 1e-4f) << a.r << "," << a.g << "," << a.b << "," << a.a;
    }
};

TEST_F(Themes, AnIndexPastTheLastWraps) {
    Prefer("theme_index", 12);
    Boot();
    const auto& themes = Game().GetThemes();
    ASSERT_GE(themes.size(), 8u);
    // With ten themes, index 12 gives 12 % 10 = 2. From 13 themes on, 12 would be a valid index
    // and the stored number would have to grow.
    ExpectColor(CubeColor(), themes[12 % themes.size()].cubeColor);
    EXPECT_EQ(Background().a, 1.0f);
}

TEST_F(Themes, TheDarkBackgroundStartsAt65Percent) {
    Prefer("dark_bg", 1);
    Boot();
    // GetBgColor still gives the light colour while the shown one is darkened. Alpha is not
    // scaled: it is 1 for the background and the theme's own value for the cube.
    const Color light = Game().GetBgColor();
    ExpectColor(Background(), Color(light.r * 0.65f, light.g * 0.65f, light.b * 0.65f, 1.0f));
    const Color cube = Game().GetCubeColor();
    ExpectColor(CubeColor(), Color(cube.r * 0.65f, cube.g * 0.65f, cube.b * 0.65f, cube.a));
}

TEST_F(Themes, RandomThemesPickAThemeAtEveryStart) {
    Prefer("theme_index", Constants::RandomThemeIndex);
    Boot();
    std::set<std::vector<float>> seen;
    for (int i = 0; i < 12; ++i) {
        const Color c = CubeColor();
        // Stored as lists of floats because std::set needs an ordering. Asking for only 3
        // different colours in 12 starts leaves room for repeated picks.
        seen.insert({c.r, c.g, c.b});
        Game().ReloadAndShowStartPanel();
        StepUntilNewGame();
    }
    EXPECT_GE(seen.size(), 3u);
}

TEST_F(Themes, ATogglePartWayThroughEndsOnTheNewTarget) {
    Boot();
    const Color light = Background();
    Game().ToggleDarkBg();
    // Short enough to catch the fade part way, so the second toggle has to start from a mixed
    // colour.
    StepSeconds(0.05f);
    const Color between = Background();
    EXPECT_LT(between.r, light.r);
    Game().ToggleDarkBg();  // back to light, from the colours of this moment
    StepSeconds(0.3f);
    ExpectColor(Background(), light);
    EXPECT_EQ(Pref("dark_bg"), 0);
}

// --- Random mode -------------------------------------------------------------------

class RandomMode : public GameScenario {};

TEST_F(RandomMode, AfterTheLastLevelEveryLevelIsRandomFromTheBag) {
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 200);
    Boot();  // the shipped set
    EXPECT_EQ(StartPanelOf(Game()).levelInfo->GetText(), "LEVEL 200 (MAX)");
    const auto& bag = GlobalData::Instance()->GetRandomLevels();
    // The bag holds levels 30 to 200, both included: 200 - 30 + 1 = 171.
    ASSERT_EQ(bag.size(), 171u);
    EXPECT_EQ(*std::min_element(bag.begin(), bag.end()), 30);
    Press("StartButton");  // the start button, yet random
    EXPECT_TRUE(Game().IsRandomMode());
    EXPECT_EQ(Game().GetCurrentLevel(), bag[0]);
    StepUntilPlaying();
    EXPECT_EQ(PlayPanelOf(Game()).levelText->GetText(), "RANDOM");
}

TEST_F(RandomMode, ALostLevelIsReplayedWhileTheBagStillAdvances) {
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 31);
    // Only levels 30 and 31 qualify for the bag, so it holds two entries and the second draw
    // already wraps its index.
    UseLevels({{30, test::kFacingPair}, {31, test::kFacingPair}}, 31);
    Boot();
    Press("RandomButton");
    const int played = Game().GetCurrentLevel();
    EXPECT_EQ(GlobalData::Instance()->GetRandomLevelIndex(), 1);
    StepUntilPlaying();
    for (int i = 0; i < 5; ++i) {
        TapCubeWhenTouchable(Cube(0));
    }
    StepUntil([&] { return EndPanelOf(Game()).IsShown(); });
    EXPECT_EQ(Pref("highest_completed_level"), 31);
    PressAndReload("NextButton");
    EXPECT_TRUE(Game().IsRandomMode());
    // The lost level comes back although a second draw was made: the index goes from 1 to 2, past
    // the last of the two entries, and wraps to 0.
    EXPECT_EQ(Game().GetCurrentLevel(), played);
    EXPECT_EQ(GlobalData::Instance()->GetRandomLevelIndex(), 0);  // two draws, wrapped
}

}  // namespace
}  // namespace cubefly
