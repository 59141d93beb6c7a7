// The scripted player on the running game: what each aim does when something
// else lies over its target, what it says when the target is missing, and how
// many frames its actions take.
#include <gmock/gmock.h>

#include <glm/geometric.hpp>
#include <utility>

#include "engine/Node.h"
#include "engine/ui/Button.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedPlayer.h"
#include "screens/ColorPanel.h"
#include "screens/PlayPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;
using Aim = ScriptedPlayer::Aim;

class ScriptedPlay : public GameScenario {
protected:
    ScriptedPlayer Player(Aim aim) {
        return ScriptedPlayer(
            GetEngine(), [this] { Step(); }, aim);
    }
    // The cube of a two-deep column that the camera sees behind the other.
    CubeObject& BackCube() {
        const glm::vec3 eye = Game().camera3d->GetNode().GetPosition();
        const auto distance = [&eye](CubeObject& cube) {
            return glm::length(cube.GetNode().GetPosition() - eye);
        };
        return distance(Cube(0)) > distance(Cube(1)) ? Cube(0) : Cube(1);
    }
};

// Two free cubes, one behind the other as the camera looks at the block.
const std::string kColumn = "1,1,2\n0,90,0\n0,90,0\n";

TEST_F(ScriptedPlay, AHiddenCubeIsRefusedOnTargetButTappedThroughAsSeen) {
    PlayLevel(kColumn);
    CubeObject& back = BackCube();
    CubeObject& front = &back == &Cube(0) ? Cube(1) : Cube(0);
    const double before = GetEngine().Time();
    EXPECT_EQ(Player(Aim::TargetOnly).TapCube(back),
              "another cube stands in front of the one to tap");
    EXPECT_EQ(GetEngine().Time(), before) << "a refused tap takes no frame";
    EXPECT_FALSE(front.IsCompleted());

    EXPECT_EQ(Player(Aim::AsSeen).TapCube(back), "");
    EXPECT_GT(GetEngine().Time(), before);
    EXPECT_TRUE(front.IsCompleted()) << "the cube in front takes the tap";
    EXPECT_FALSE(back.IsCompleted());
}

TEST_F(ScriptedPlay, ACoveredButtonIsRefusedOnTargetAndTheCoverTakesTheTapAsSeen) {
    PlayLevel(kColumn);
    Press("SettingButton");
    StepSeconds(0.6f);
    ASSERT_NE(Button::FindActive(GetEngine(), "ThemeButton"), nullptr);
    const double before = GetEngine().Time();
    EXPECT_THAT(Player(Aim::TargetOnly).Press("ThemeButton"),
                ::testing::StartsWith("something else lies over ThemeButton: "));
    EXPECT_EQ(GetEngine().Time(), before);

    EXPECT_EQ(Player(Aim::AsSeen).Press("ThemeButton"), "");
    StepSeconds(0.5f);
    EXPECT_FALSE(PlayPanelOf(Game()).colorPanel->GetNode().IsActiveSelf())
        << "the popup over the button took the press";
}

TEST_F(ScriptedPlay, MissingTargetsAreNamedAndDragsTakeTheirFrames) {
    PlayLevel(kColumn);
    ScriptedPlayer player = Player(Aim::AsSeen);
    const double before = GetEngine().Time();
    EXPECT_EQ(player.Press("Nowhere"), "no active button Nowhere");
    EXPECT_EQ(player.Press("SettingCloseButton"), "no active button SettingCloseButton");
    EXPECT_EQ(player.TapCube(2), "there is no cube 2");
    EXPECT_EQ(GetEngine().Time(), before);

    // The down, one frame a move, the up; fewer than one move is one.
    for (const auto& [steps, frames] : {std::pair{4, 6}, std::pair{0, 3}, std::pair{-3, 3}}) {
        const double start = GetEngine().Time();
        player.Drag({400.0f, 900.0f}, {700.0f, 1000.0f}, steps);
        EXPECT_NEAR(GetEngine().Time() - start, frames * kDt, 1e-4) << steps << " steps";
    }
}

}  // namespace
}  // namespace cubefly
