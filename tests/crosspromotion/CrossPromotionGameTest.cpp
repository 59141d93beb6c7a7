// The shipped game, headless, on a fresh data directory and without network:
// the sample catalogue comes through its file:// address, and the icon shows
// on the start panel where the player sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "crosspromotion/CrossPromotionIcon.h"
#include "crosspromotion/CrossPromotionManager.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/SpriteStore.h"
#include "game/GameManager.h"
#include "platform/Preferences.h"
#include "scenes/GameRuntime.h"
#include "tests/support/TestSupport.h"
#include "ui/StartPanel.h"

namespace cubefly::test {
namespace {

namespace fs = std::filesystem;

TEST(CrossPromotionGameTest, ShippedCatalogueShowsItsIconOnTheStartPanel) {
    TempDir dir;
    LogCapture log;
    fs::create_directories(dir / "data");
    Preferences(dir / "data" / "preferences.json").SetInt("is_tutorial_completed", 1);
    GameRuntimeOptions options;
    options.dataDir = dir / "data";
    options.resourceRoot = CUBEFLY_SOURCE_DIR;
    options.seed = 11;
    options.logToFile = false;
    options.services.audio.output = AudioSettings::Output::Silent;
    GameRuntime runtime(std::move(options));
    ASSERT_TRUE(runtime.IsReady());
    std::vector<std::string> opened;
    runtime.GetPlatform().GetDevice().SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    runtime.Start();

    CrossPromotionIcon* icon = nullptr;
    for (int frame = 0; frame < 600 && !(icon && icon->GetCanvasGroup()->GetAlpha() >= 1.0f);
         ++frame) {
        runtime.Step(1.0f / 60.0f);
        GameManager* game = GameManager::Instance();
        if (icon == nullptr && game != nullptr && game->startPanel != nullptr) {
            Node* node = game->startPanel->GetNode().FindChild("CrossPromotionIcon");
            icon = node != nullptr ? node->GetComponent<CrossPromotionIcon>() : nullptr;
        }
    }
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->GetCanvasGroup()->GetAlpha(), 1.0f);
    EXPECT_TRUE(icon->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(GameManager::Instance()->startPanel->GetNode().IsActiveInHierarchy());

    // One of the three sibling apps, never the game itself.
    ASSERT_TRUE(icon->GetGame().has_value());
    const std::string bundle = icon->GetGame()->bundleId;
    EXPECT_TRUE(bundle == "com.cubefly.glidestack" || bundle == "com.cubefly.hexgarden" ||
                bundle == "com.cubefly.marbleloop")
        << bundle;
    EXPECT_EQ(CrossPromotionManager::Instance()->Games().size(), 3u);
    const auto pixels = SpriteStore::Find(icon->GetNode().GetComponent<Image>()->GetSprite());
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 256);
    EXPECT_TRUE(fs::exists(dir / "data" / CrossPromotionManager::ConfigFileName));
    EXPECT_TRUE(
        fs::exists(dir / "data" / CrossPromotionManager::IconFileName(icon->GetGame()->icon)));
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});

    // A tap where the player sees it opens the store page, and nothing else.
    const auto area = RectLayout::ScreenArea(icon->GetNode());
    ASSERT_TRUE(area.has_value());
    runtime.GetEngine().Input().QueueDown(area->Center());
    runtime.GetEngine().Input().QueueUp(area->Center());
    runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=" + bundle});
    EXPECT_FALSE(GameManager::Instance()->IsGamePlaying());
}

}  // namespace
}  // namespace cubefly::test
