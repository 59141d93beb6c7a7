// A player's path with the mouse in the real window: the game as `cubefly`
// runs it, driven by real X events (xdotool) that travel through GLFW, the
// y flip and the engine's pointer input into the game: press PLAY, tap a
// free cube (it flies), tap a blocked one (it bumps and costs an error), and
// drag to turn the block. Needs a display of at least 1280 x 1024 (xvfb-run
// -s "-screen 0 1280x1024x24") and xdotool; skips without them. The cases
// share the one pointer of the display, so CTest runs them one at a time.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/RectLayout.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "game/UserData.h"
#include "hosts/desktop/DesktopGame.h"
#include "platform/desktop/DesktopWindow.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

constexpr float kDt = DesktopGame::kFixedFrameSeconds;
constexpr int kWindowX = 700;
constexpr int kWindowY = 40;

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    return out;
}

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') {
            GTEST_SKIP() << "no display; run the tests under xvfb-run";
        }
        if (std::system("command -v xdotool >/dev/null 2>&1") != 0) {
            GTEST_SKIP() << "xdotool is not installed";
        }
        DesktopOptions options;
        options.dataDir = dir.Path() / "data";
        options.seed = 11;
        // Away from the top-left corner, where the other tests' windows open:
        // a press goes to whichever window is on top at the pointer.
        options.windowPosition = {{kWindowX, kWindowY}};
        int status = 0;
        game = DesktopGame::Open(options, status);
        ASSERT_NE(game, nullptr) << "the display is there, the window must open";
        UserData::SetTutorialCompleted();  // straight to the start panel
        game->Start();
        Frames(0.5f);
        const glm::ivec2 screen = game->GetEngine().GetScreenSize();
        origin = game->GetWindow().GetPosition();
        ASSERT_GE(DisplayWidth(), origin.x + screen.x)
            << "the display is too small for the window; use xvfb-run -s \"-screen 0 "
               "1280x1024x24\"";
    }
    void TearDown() override { game.reset(); }

    void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kDt + 0.5f); ++i) {
            game->Frame(kDt);
        }
    }
    // The pointer to a screen point (pixels from the bottom left, as the
    // engine counts them), in window coordinates (from the top left).
    void Move(const glm::vec2& screen) {
        const int height = game->GetEngine().GetScreenSize().y;
        Xdotool("mousemove " + std::to_string(origin.x + int(screen.x)) + " " +
                std::to_string(origin.y + height - int(screen.y)));
    }
    static int DisplayWidth() { return std::atoi(Capture("xdotool getdisplaygeometry").c_str()); }
    void Xdotool(const std::string& arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
        Frames(3 * kDt);
    }
    void Tap(const glm::vec2& screen) {
        Move(screen);
        Xdotool("mousedown 1");
        Xdotool("mouseup 1");
    }
    glm::vec2 ScreenPointOf(const Node& node) {
        return glm::vec2(GameManager::Instance()->camera3d->WorldToScreenPoint(node.GetPosition()));
    }
    // Presses PLAY on the start panel and waits for the block's intro.
    void Play() {
        Node* play =
            game->GetEngine().GetActiveScene().FindRoot("Canvas")->FindDescendant("StartButton");
        ASSERT_NE(play, nullptr);
        const auto area = RectLayout::ScreenArea(*play);
        ASSERT_TRUE(area);
        Tap(area->Center());
        Frames(2.5f);
        ASSERT_NE(GameManager::Instance(), nullptr);
        ASSERT_TRUE(GameManager::Instance()->IsGamePlaying()) << "PLAY did not start the level";
    }
    bool IsBlocked(const CubeObject& cube) {
        const Node& node = cube.GetNode();
        const auto hit = game->GetEngine().Physics().Raycast(node.GetPosition(), node.GetForward(),
                                                             CubeObject::RayLength);
        return hit && hit->node->GetComponent<CubeObject>() != nullptr;
    }

    test::TempDir dir;
    std::unique_ptr<DesktopGame> game;
    glm::ivec2 origin{0};
};

TEST_F(WindowPlay, ATappedFreeCubeFliesAndABlockedOneBumpsAndCostsAnError) {
    Play();
    GameManager& manager = *GameManager::Instance();
    CubeObject* free = nullptr;
    CubeObject* blocked = nullptr;
    for (CubeObject* cube : manager.GetAllCubes()) {
        (IsBlocked(*cube) ? blocked : free) = cube;
    }
    ASSERT_NE(free, nullptr);
    ASSERT_NE(blocked, nullptr);

    const int errors = manager.GetInvalidMoveLimit();
    const glm::vec3 home = blocked->GetNode().GetPosition();
    Tap(ScreenPointOf(blocked->GetNode()));
    EXPECT_EQ(manager.GetInvalidMoveLimit(), errors - 1);
    EXPECT_FALSE(blocked->IsCompleted());
    Frames(1.5f);
    EXPECT_LT(glm::distance(blocked->GetNode().GetPosition(), home), 1e-3f) << "it bumps back";

    Tap(ScreenPointOf(free->GetNode()));
    EXPECT_TRUE(free->IsCompleted());
    Frames(1.5f);
    EXPECT_FALSE(free->GetNode().IsActiveSelf()) << "it flew away";
    EXPECT_EQ(manager.GetInvalidMoveLimit(), errors - 1);
}

TEST_F(WindowPlay, DraggingTurnsTheBlockWithoutTappingACube) {
    Play();
    GameManager& manager = *GameManager::Instance();
    const glm::quat before = manager.cubeRoot->GetRotation();
    const glm::vec2 size(game->GetEngine().GetScreenSize());
    Move({size.x * 0.2f, size.y * 0.35f});
    Xdotool("mousedown 1");
    for (int step = 1; step <= 6; ++step) {
        Move({size.x * (0.2f + 0.1f * static_cast<float>(step)), size.y * 0.35f});
    }
    Xdotool("mouseup 1");
    const float turned =
        glm::degrees(glm::angle(manager.cubeRoot->GetRotation() * glm::inverse(before)));
    EXPECT_GT(turned, 10.0f);
    for (CubeObject* cube : manager.GetAllCubes()) {
        EXPECT_FALSE(cube->IsCompleted());
    }
}

}  // namespace
}  // namespace cubefly
