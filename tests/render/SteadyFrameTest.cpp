// Steady frames allocate nothing: the game in its window, idle on the start
// panel, playing a level with nothing moving, and on the end panel, counted
// by this program's own operator new (so it is a program of its own).
// Skipped when no window can be opened.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <new>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/render/GlesRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "game/UserData.h"
#include "hosts/desktop/DesktopGame.h"
#include "platform/Platform.h"
#include "platform/Preferences.h"
#include "platform/desktop/DesktopWindow.h"
#include "scenes/GameScenes.h"
#include "screens/EndPanel.h"
#include "tests/support/CountingAllocator.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// Each test opens a real game, steps it by hand with a fixed time step until the wanted screen is
// up, and lets further frames pass before counting, so that what a transition allocates stays out
// of the figure.
class SteadyFrames : public ::testing::Test {
protected:
    // The preferences file has to be written before the game is opened on the same directory. With
    // the tutorial marked as completed the start panel comes up; without it the game goes on to
    // play with no button pressed.
    void Open(bool returningPlayer) {
        if (returningPlayer) {
            std::map<std::string, int, std::less<>> values = {{UserData::TutorialCompletedKey, 1}};
            std::ofstream(dir.Path() / Platform::kPreferencesFile)
                << Preferences::Serialize(values);
        }
        DesktopOptions options;
        options.dataDir = dir.Path();
        options.seed = 3;
        int status = 0;
        game = DesktopGame::Open(options, status);
        if (!game) {
            GTEST_SKIP() << "no window can be opened here; run the tests under xvfb-run";
        }
        game->Start();
    }
    Engine& GetEngine() { return game->GetEngine(); }
    GameManager* Manager() { return GameManager::Instance(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            game->Frame(kDt);
        }
    }
    // Runs at most 1800 frames, 30 game seconds. The condition is tested before each frame, so one
    // that already holds costs no frame, and once more at the end, so the last frame's result
    // still counts.
    bool Until(const std::function<bool()>& condition) {
        for (int i = 0; i < 30 * 60 && !condition(); ++i) {
            game->Frame(kDt);
        }
        return condition();
    }
    // Press and release are both queued before the one frame that takes them in.
    void Tap(const glm::vec2& point) {
        GetEngine().Input().QueueDown(point);
        GetEngine().Input().QueueUp(point);
        game->Frame(kDt);
    }
    // Allocations over a second of frames.
    long Allocations() {
        test::AllocationCount::Start();
        Frames(60);
        return test::AllocationCount::Stop();
    }

    // Declared before the game so that it is destroyed after it: the data directory outlives its
    // user.
    test::TempDir dir;
    std::unique_ptr<DesktopGame> game;
};

TEST_F(SteadyFrames, TheIdleStartPanelAndLevelMapAndAStillLevelAllocateNothing) {
    Open(true);
    ASSERT_TRUE(Until([&] { return Button::FindActive(GetEngine(), "StartButton") != nullptr; }));
    Frames(60);
    EXPECT_EQ(Allocations(), 0) << "on the start panel";
    const auto press = [&](const char* name) {
        Node* button = Button::FindActive(GetEngine(), name);
        ASSERT_NE(button, nullptr) << name;
        Tap(RectLayout::ScreenArea(*button)->Center());
    };
    press("LevelsButton");
    Frames(60);
    EXPECT_EQ(Allocations(), 0) << "on the level map";
    press("LevelMapCloseButton");
    Frames(60);
    Node* start = Button::FindActive(GetEngine(), "StartButton");
    Tap(RectLayout::ScreenArea(*start)->Center());
    ASSERT_TRUE(Until([&] { return Manager()->IsGamePlaying(); }));
    Frames(120);  // the block's intro is over
    EXPECT_EQ(Allocations(), 0) << "playing";

    // A finger turning the block, drawn as the real-time loop draws it.
    game->SetRealTimeDrawing(true);
    glm::vec2 finger = glm::vec2(GetEngine().GetScreenSize()) * 0.5f;
    GetEngine().Input().QueueDown(finger);
    // The finger keeps its place between calls and is not lifted, so both calls below make one
    // drag: 30 frames uncounted, then 60 counted, 3 pixels each, 270 in all.
    const auto turn = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            finger.x += 3.0f;
            GetEngine().Input().QueueMove(finger);
            game->Frame(kDt);
        }
    };
    turn(30);
    // Counted by hand here, because Allocations() would step frames without moving the finger.
    test::AllocationCount::Start();
    turn(60);
    EXPECT_EQ(test::AllocationCount::Stop(), 0) << "turning the block";
    const RenderStats& frame = game->GetRenderer().LastFrame();
    EXPECT_TRUE(frame.drawn);
    // Drawing only a part relies on the rest of the picture still being in the back buffer, so the
    // limit of half the screen's pixels is checked only where the window keeps it.
    if (game->GetWindow().KeepBackBuffer()) {
        const glm::ivec2 size = GetEngine().GetScreenSize();
        EXPECT_LT(frame.drawnPixels, 0.5 * size.x * size.y) << "only the block's box drawn";
    }
    GetEngine().Input().QueueUp(finger);
    game->Frame(kDt);
}

TEST_F(SteadyFrames, TheEndPanelAllocatesNothing) {
    Open(false);
    // The manager may not exist during the first frames, hence the null test before it is asked
    // anything.
    ASSERT_TRUE(Until([&] { return Manager() != nullptr && Manager()->IsGamePlaying(); }));
    for (int step = 0; step < 4; ++step) {
        ASSERT_TRUE(Until([&] { return Manager()->tutorialHand->IsActiveSelf(); }));
        // The target is fetched anew for each tap, once the hand is showing, and its world
        // position is projected to the screen point to touch.
        const CubeObject& cube = *Manager()->GetTargetCube();
        Tap(glm::vec2(Manager()->camera3d->WorldToScreenPoint(cube.GetNode().GetPosition())));
    }
    ASSERT_TRUE(Until([&] { return EndPanelOf(*Manager()).GetNode().IsActiveSelf(); }));
    Frames(180);  // its effects have settled
    EXPECT_EQ(Allocations(), 0);
}

}  // namespace
}  // namespace cubefly
