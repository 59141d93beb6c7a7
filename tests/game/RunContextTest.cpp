// Two runs of the whole game in one process, one after the other, as the
// tests and a browser page that restarts the game have them: the second run
// starts from nothing that the first left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "crosspromotion/CrossPromotionIcon.h"
#include "engine/Node.h"
#include "engine/RunContext.h"
#include "game/GameManager.h"
#include "platform/Preferences.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScenes.h"
#include "screens/StartPanel.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

namespace fs = std::filesystem;

struct RunSeen {
    size_t sprites = 0;
    int adInitializations = 0;
    std::string promotedApp;
};

// Boots a returning player's game and waits until the start panel shows its
// sibling-app icon; reports what the run holds then.
RunSeen PlayToTheStartPanel(GameRuntime& runtime) {
    runtime.Start();
    CrossPromotionIcon* icon = nullptr;
    for (int frame = 0; frame < 600 && (icon == nullptr || !icon->GetGame()); ++frame) {
        runtime.Step(1.0f / 60.0f);
        if (GameManager* game = GameManager::Instance(); game != nullptr && icon == nullptr) {
            if (Node* node = StartPanelOf(*game).GetNode().FindChild("CrossPromotionIcon")) {
                icon = node->GetComponent<CrossPromotionIcon>();
            }
        }
    }
    RunSeen seen;
    seen.sprites = runtime.Context().Sprites().Count();
    const SimulatedAdNetwork* ads = runtime.Context().SimulatedAds();
    seen.adInitializations = ads != nullptr ? ads->InitializeCount() : -1;
    seen.promotedApp = icon != nullptr && icon->GetGame() ? icon->GetGame()->bundleId : "";
    return seen;
}

GameRuntimeOptions Options(const fs::path& data) {
    fs::create_directories(data);
    Preferences(data / "preferences.json").SetInt("is_tutorial_completed", 1);
    GameRuntimeOptions options;
    options.dataDir = data;
    options.resourceRoot = CUBEFLY_SOURCE_DIR;
    options.seed = 5;
    options.logToFile = false;
    options.services.audio.output = AudioSettings::Output::Silent;
    // The two runs are compared frame for frame: icons decoded off the frame
    // thread arrive at the frame they would on any machine.
    options.services.waitForBackgroundWork = true;
    return options;
}

TEST(RunContextTest, ASecondRunInOneProcessStartsFromNothingTheFirstLeft) {
    test::TempDir dir;
    test::LogCapture log;
    RunSeen first;
    {
        GameRuntime runtime(Options(dir / "first"));
        ASSERT_TRUE(runtime.IsReady());
        EXPECT_EQ(&RunContext::Current(), &runtime.Context());
        first = PlayToTheStartPanel(runtime);
        GameManager::isRandomMode = true;  // as a random level would leave it
    }
    EXPECT_FALSE(RunContext::HasCurrent());
    EXPECT_EQ(GameManager::Instance(), nullptr);

    GameRuntime runtime(Options(dir / "second"));
    EXPECT_EQ(runtime.Context().Sprites().Count(), 0u);
    EXPECT_EQ(runtime.Context().SimulatedAds()->InitializeCount(), 0);
    EXPECT_FALSE(GameManager::isRandomMode);
    const RunSeen second = PlayToTheStartPanel(runtime);

    // The same seed plays the same game; the SDK starts again; the icon is
    // the only runtime sprite of each run.
    ASSERT_FALSE(first.promotedApp.empty());
    EXPECT_EQ(second.promotedApp, first.promotedApp);
    EXPECT_EQ(first.adInitializations, 1);
    EXPECT_EQ(second.adInitializations, 1);
    EXPECT_EQ(first.sprites, 1u);
    EXPECT_EQ(second.sprites, 1u);
}

}  // namespace
}  // namespace cubefly
