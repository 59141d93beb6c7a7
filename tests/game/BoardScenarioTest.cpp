/*
 * Checks the rules of the board by tapping cubes in small levels written as text: a header with
 * the three sizes, then a line for each cell, with E for an empty one and three rotation angles
 * for a cube. A tapped cube either flies out along its arrow or bumps into what blocks it and
 * costs one of the allowed errors. The last part feeds in faulty texts, which must give one error
 * and leave no level built.
 */
#include <gmock/gmock.h>

#include <glm/geometric.hpp>

#include "engine/Node.h"
#include "screens/PlayPanel.h"
#include "screens/StartPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;

class Board : public GameScenario {};

TEST_F(Board, AFreeCubeFliesOutAtOnceAndIsDeactivatedAfterItsFlight) {
    PlayLevel(test::kSingle);
    CubeObject& cube = Cube(0);
    // Start and arrow are read before the tap, because the flight moves the cube and takes it out
    // of its parent.
    const glm::vec3 start = cube.GetNode().GetPosition();
    const glm::vec3 arrow = cube.GetNode().GetForward();
    TapCube(cube);
    EXPECT_TRUE(cube.IsCompleted());
    EXPECT_EQ(cube.GetNode().GetParent(), nullptr);          // out of the block
    EXPECT_EQ(Game().GetEndGameState(), EndGameState::Win);  // a one-cube level
    StepSeconds(1.0f);
    EXPECT_LT(glm::distance(cube.GetNode().GetPosition(), start + arrow * 10.0f), 1e-3f);
    EXPECT_FALSE(cube.GetNode().IsActiveSelf());
}

TEST_F(Board, ABlockedCubeBumpsShortOfItsBlockerAndComesBack) {
    // A blocker three cells away with empty cells between: they do not help.
    PlayLevel("4,1,1\n0,90,0\nE\nE\n0,270,0\n");
    // Cubes are numbered without the empty cells, so the blocker in the fourth cell is Cube(1).
    CubeObject& mover = Cube(0);
    CubeObject& blocker = Cube(1);
    const glm::vec3 start = mover.GetNode().GetPosition();
    // The stop lies 0.9 short of the blocker's centre: with centres 3 apart, the mover travels
    // 2.1.
    const glm::vec3 stop = blocker.GetNode().GetPosition() - mover.GetNode().GetForward() * 0.9f;
    TapCube(mover);
    EXPECT_FALSE(mover.IsCompleted());
    EXPECT_EQ(Game().GetInvalidMoveLimit(), 4);
    EXPECT_TRUE(Game().IsTouchDisabled());
    // (3 - 0.9) / 5 = 0.42 s each way.
    StepSeconds(0.42f - kDt);
    EXPECT_LT(glm::distance(mover.GetNode().GetPosition(), stop), 0.05f);
    // A tap while the bump runs is ignored entirely.
    TapCube(blocker);
    EXPECT_FALSE(blocker.IsCompleted());
    EXPECT_EQ(Game().GetInvalidMoveLimit(), 4);
    StepSeconds(0.42f);
    EXPECT_LT(glm::distance(mover.GetNode().GetPosition(), start), 1e-3f);
    EXPECT_FALSE(Game().IsTouchDisabled());
    EXPECT_EQ(Game().GetGameState(), GameState::Playing);
}

TEST_F(Board, ABlockerFarAwayWithinTheRayStillBlocks) {
    // The two cubes face each other from the ends of a row of nine, eight cells apart.
    PlayLevel("9,1,1\n0,90,0\nE\nE\nE\nE\nE\nE\nE\n0,270,0\n");
    TapCube(Cube(0));
    EXPECT_FALSE(Cube(0).IsCompleted());
    EXPECT_EQ(Game().GetInvalidMoveLimit(), 4);
}

TEST_F(Board, ACubeInFlightDoesNotBlockWhatIsBehindIt) {
    // The middle cube flies up; the left one then finds it first on its ray,
    // still in flight, and is free although the right one stands behind it.
    PlayLevel("3,1,1\n0,90,0\n270,0,0\n0,270,0\n");
    TapCube(Cube(1));
    ASSERT_TRUE(Cube(1).IsCompleted());
    Tap(ScreenPointOf(Cube(0)));
    EXPECT_TRUE(Cube(0).IsCompleted());
    // All five errors are left, so neither tap counted as a bump.
    EXPECT_EQ(Game().GetInvalidMoveLimit(), 5);
}

TEST_F(Board, BlankLinesBetweenCellsBuildTheSameBoard) {
    PlayLevel("\n3,1,1\n\n0,90,0\n\n\n270,0,0\r\n0,270,0\n");
    ASSERT_EQ(Game().GetAllCubes().size(), 3u);
    // A turn of 270 degrees about y takes the forward axis +z to -x. Finding that on the third
    // cube, at x = 2, shows that blank lines used up no cell and that the carriage return did no
    // harm.
    const glm::vec3 localArrow = Cube(2).GetNode().GetLocalRotation() * glm::vec3(0, 0, 1);
    EXPECT_LT(glm::distance(localArrow, glm::vec3(-1, 0, 0)), 1e-5f);
    EXPECT_EQ(Cube(2).GetNode().GetLocalPosition(), glm::vec3(2, 0, 0));
}

TEST_F(Board, TheBlockIsCentredAndFramed) {
    PlayLevel("5,4,5\n" + [] {
        std::string cells;
        for (int i = 0; i < 100; ++i) {
            cells += "0,0,0\n";
        }
        return cells;
    }());
    // 5 × 1.3 = 6.5 gives 6: six units back from the start distance of 10.
    EXPECT_FLOAT_EQ(Game().GetOriginalCameraZ(), -16.0f);
    // Each axis is moved by half of its size less one, (5 - 1) / 2 = 2 and (4 - 1) / 2 = 1.5,
    // which puts the middle of the block at the origin.
    EXPECT_EQ(Game().cubeParent->GetLocalPosition(), glm::vec3(-2.0f, -1.5f, -2.0f));
}

// --- Faulty level texts: one clear error, no crash, no play ----------------------------

struct FaultCase {
    const char* name;
    std::string text;
    const char* fragment;
};

class FaultyLevel : public Board, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultyLevel, IsLoggedOnceAndNothingPlays) {
    Prefer("is_tutorial_completed", 1);
    // With level 1 completed, the start button asks for level 2, the faulty one.
    Prefer("highest_completed_level", 1);
    UseLevels({{1, test::kSingle}, {2, GetParam().text}}, 3);
    Boot();
    // Drops what was logged during boot, so that the count below covers only the attempt to start
    // the level.
    log_.Clear();
    Press("StartButton");
    // Steps a fixed time instead of waiting for play, which must not begin; an error repeated on
    // later frames would show up in the count.
    StepSeconds(3.0f);
    const auto errors = log_.Errors();
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_THAT(errors[0], ::testing::HasSubstr("Level 2"));
    EXPECT_THAT(errors[0], ::testing::HasSubstr(GetParam().fragment));
    EXPECT_FALSE(Game().IsLevelBuilt());
    EXPECT_EQ(Game().GetGameState(), GameState::None);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FaultyLevel,
    ::testing::Values(FaultCase{"ShortHeader", "2,2\n0,0,0\n0,0,0\n0,0,0\n0,0,0\n", "line 1"},
                      FaultCase{"BadNumber", "1,1,2\n0,0,0\n0,x,0\n", "line 3"},
                      FaultCase{"TooFewCellLines", "2,1,1\n0,0,0\n", "too few"},
                      FaultCase{"MissingResource", GameScenario::kMissingLevel, "Levels/2"}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace cubefly
