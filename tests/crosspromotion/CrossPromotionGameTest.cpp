// The shipped game, headless, on a fresh data directory and without network:
// the sample catalogue comes through its file:// address, and the icon shows
// on the start panel where the player sees it.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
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
#include "scenes/CrossPromotionScene.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScenes.h"
#include "screens/StartPanel.h"
#include "tests/config/LoopbackHttpServer.h"
#include "tests/support/TestSupport.h"

namespace cubefly::test {
namespace {

namespace fs = std::filesystem;

// Follows one runtime from the saved preferences to the tap. The runtime is declared after the
// folder and the log capture, so it is destroyed first, while both still exist.
TEST(CrossPromotionGameTest, ShippedCatalogueShowsItsIconOnTheStartPanel) {
    TempDir dir;
    LogCapture log;
    fs::create_directories(dir / "data");
    // Written before the runtime is made and into the data directory it is given, so the game
    // starts as it does for a player who has finished the tutorial.
    Preferences(dir / "data" / "preferences.json").SetInt("is_tutorial_completed", 1);
    GameRuntimeOptions options;
    options.dataDir = dir / "data";
    options.resourceRoot = CUBEFLY_SOURCE_DIR;
    // Fixes the seed the runtime is given. The checks below still accept any of the three apps, so
    // they do not depend on which one this seed picks.
    options.seed = 11;
    options.logToFile = false;
    options.services.audio.output = AudioSettings::Output::Silent;
    GameRuntime runtime(std::move(options));
    ASSERT_TRUE(runtime.IsReady());
    std::vector<std::string> opened;
    // Catches store links instead of letting them reach the device, and reports each as opened.
    // The text is copied into a string, because a string_view does not own what it points to.
    runtime.GetPlatform().GetDevice().SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    runtime.Start();

    CrossPromotionIcon* icon = nullptr;
    // The icon is read and decoded off the frame thread: frames in real time.
    for (int frame = 0; frame < 3000 && !(icon && icon->GetCanvasGroup()->GetAlpha() >= 1.0f);
         ++frame) {
        runtime.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        GameManager* game = GameManager::Instance();
        // The manager and the icon's node may not exist in the first frames, so the lookup is
        // repeated until it succeeds and the pointer is then kept.
        if (icon == nullptr && game != nullptr) {
            Node* node = StartPanelOf(*game).GetNode().FindChild("CrossPromotionIcon");
            icon = node != nullptr ? node->GetComponent<CrossPromotionIcon>() : nullptr;
        }
    }
    // The loop may also have ended at its frame limit. These two checks tell that apart from
    // success and protect the uses of `icon` below.
    ASSERT_NE(icon, nullptr);
    ASSERT_EQ(icon->GetCanvasGroup()->GetAlpha(), 1.0f);
    EXPECT_TRUE(icon->GetNode().IsActiveInHierarchy());
    EXPECT_TRUE(StartPanelOf(*GameManager::Instance()).GetNode().IsActiveInHierarchy());

    // One of the three sibling apps, never the game itself.
    ASSERT_TRUE(icon->GetGame().has_value());
    // A copy, because the link is compared after a further frame has run.
    const std::string bundle = icon->GetGame()->bundleId;
    EXPECT_TRUE(bundle == "com.cubefly.glidestack" || bundle == "com.cubefly.hexgarden" ||
                bundle == "com.cubefly.marbleloop")
        << bundle;
    EXPECT_EQ(CrossPromotionManager::Instance()->Games().size(), 3u);
    // The image holds only the name of its sprite; the pixels behind that name are in the sprite
    // store.
    const auto pixels =
        runtime.Context().Sprites().Find(icon->GetNode().GetComponent<Image>()->GetSprite());
    ASSERT_NE(pixels, nullptr);
    // The 256-pixel sample icon, kept at the size it is shown at.
    EXPECT_EQ(static_cast<float>(pixels->width), icon->GetNode().GetRect()->sizeDelta.x);
    EXPECT_LT(pixels->width, 256);
    EXPECT_TRUE(fs::exists(dir / "data" / CrossPromotionManager::ConfigFileName));
    EXPECT_TRUE(
        fs::exists(dir / "data" / CrossPromotionManager::IconFileName(icon->GetGame()->icon)));
    // Comparing whole lists makes a failure print the logged messages, which a comparison of
    // counts would not.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});

    // A tap where the player sees it opens the store page, and nothing else.
    const auto area = RectLayout::ScreenArea(icon->GetNode());
    ASSERT_TRUE(area.has_value());
    // Press and release are queued together, so the single step below handles the complete tap.
    runtime.GetEngine().Input().QueueDown(area->Center());
    runtime.GetEngine().Input().QueueUp(area->Center());
    runtime.Step(1.0f / 60.0f);
    // The list must hold exactly one entry, so a link opened twice would fail as well.
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=" + bundle});
    EXPECT_FALSE(GameManager::Instance()->IsGamePlaying());
}

}  // namespace
}  // namespace cubefly::test

namespace cubefly::test {
namespace {

// Each case is read with the same resource root. A content host yields the addresses of both
// platforms, with its trailing slash not doubled; an address named outright replaces only that
// platform's own, so the iOS one still comes from the host.
TEST(CrossPromotionSettingsTest, AddressesFromTheHostOrNamedOutright) {
    struct Case {
        const char* what;
        const char* json;
        // An empty optional makes the case expect Read to fail, and `ios` is then not looked at.
        std::optional<std::string> android;  // nothing: refused
        std::string ios;
    };
    const Case cases[] = {
        {"no key", R"({"packageId": "x"})", "", ""},
        {"a content host", R"({"crossPromotion": {"contentHost": "https://cdn.example.com/"}})",
         "https://cdn.example.com/cross-promotion/android/config.json",
         "https://cdn.example.com/cross-promotion/ios/config.json"},
        {"an address named outright",
         R"({"crossPromotion": {"contentHost": "https://cdn.example.com", "androidConfig": "http://127.0.0.1:9/c.json"}})",
         "http://127.0.0.1:9/c.json", "https://cdn.example.com/cross-promotion/ios/config.json"},
        {"the resource root",
         R"({"crossPromotion": {"contentHost": "{resources}/assets/crosspromotion"}})",
         "file:///opt/my%20games/cubefly/assets/crosspromotion/cross-promotion/android/config.json",
         "file:///opt/my%20games/cubefly/assets/crosspromotion/cross-promotion/ios/config.json"},
        {"not an object", R"({"crossPromotion": "https://cdn.example.com"})", std::nullopt, ""},
        {"an address that is no text", R"({"crossPromotion": {"androidConfig": 5}})", std::nullopt,
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop, so text left by one refused case cannot satisfy the check of
        // the next.
        std::string error;
        const auto settings = CrossPromotionSettings::Read(nlohmann::json::parse(c.json),
                                                           "/opt/my games/cubefly", error);
        // A mismatch ends the test here, since the branch below would otherwise read an expected
        // address that is not there.
        ASSERT_EQ(settings.has_value(), c.android.has_value()) << error;
        if (settings) {
            EXPECT_EQ(settings->androidConfig, *c.android);
            EXPECT_EQ(settings->iOSConfig, c.ios);
        } else {
            EXPECT_FALSE(error.empty());
        }
    }
}

// The host's settings file reaches the manager: QA points the game at its own server.
TEST(CrossPromotionSettingsTest, HostSettingsFileReplacesTheCatalogueAddress) {
    TempDir dir;
    LogCapture log;
    // (A closed loopback port: the run ends before the manager would ask.)
    const std::string qaUrl =
        "http://127.0.0.1:" + std::to_string(LoopbackHttpServer::ClosedPort()) + "/qa/config.json";
    // The file has to exist before the runtime is made from the options that name it. The doubled
    // braces build nested objects: {"crossPromotion": {"androidConfig": ...}}.
    WriteFile(dir / "settings.json",
              nlohmann::json{{"crossPromotion", {{"androidConfig", qaUrl}}}}.dump());
    GameRuntimeOptions options;
    options.dataDir = dir / "data";
    options.resourceRoot = CUBEFLY_SOURCE_DIR;
    // The settings file lies beside the data directory, not in it, and is passed to the runtime by
    // its path.
    options.settingsFile = dir / "settings.json";
    options.logToFile = false;
    options.services.audio.output = AudioSettings::Output::Silent;
    GameRuntime runtime(std::move(options));
    ASSERT_TRUE(runtime.IsReady());
    runtime.Start();
    runtime.Step(1.0f / 60.0f);
    ASSERT_NE(CrossPromotionManager::Instance(), nullptr);
    // Compares the address the manager would use, so the test needs no answer from a server.
    EXPECT_EQ(CrossPromotionManager::Instance()->configUrl(), qaUrl);
}

}  // namespace
}  // namespace cubefly::test
