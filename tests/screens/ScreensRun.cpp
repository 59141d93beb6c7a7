/*
 * Starts the real game in a directory of its own, with the levels, preferences and settings a test
 * asks for, and drives it frame by frame with a fixed time step. The constructor writes all files
 * first, because the runtime is pointed at them when it is made, and then steps until a
 * GameManager exists. Presses and taps go through a ScriptedPlayer that advances the game through
 * Step. Problems are mostly recorded as test failures that do not stop the test, so callers should
 * look at the returned bool as well.
 */
#include "tests/screens/ScreensRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "crosspromotion/CrossPromotionIcon.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "game/CubeObject.h"
#include "game/HintManager.h"
#include "platform/Preferences.h"
#include "scenes/GameScenes.h"
#include "scenes/ScriptedPlayer.h"
#include "screens/StartPanel.h"

namespace cubefly::test {

namespace fs = std::filesystem;

ScreensRun::ScreensRun(const RunSetup& setup) {
    const fs::path source = CUBEFLY_SOURCE_DIR;
    fs::path resources = source;
    // With no levels given, the source tree itself is the resource root and nothing is copied.
    if (!setup.levels.empty()) {
        resources = dir_ / "resources";
        fs::create_directories(resources / "Levels");
        // The assets are only linked, while Levels is a real directory, so writing levels does not
        // touch the source tree.
        fs::create_directory_symlink(source / "assets", resources / "assets");
        int total = setup.total;
        for (const auto& [number, text] : setup.levels) {
            // The count grows to the highest level given: a total of 3 with a level 5 makes 5.
            // Numbers the setup leaves out are copied from the source where it has them.
            total = std::max(total, number);
        }
        for (int number = 1; number <= total; ++number) {
            const fs::path target = resources / "Levels" / std::to_string(number);
            if (const auto it = setup.levels.find(number); it != setup.levels.end()) {
                WriteFile(target, it->second);
            } else if (fs::exists(source / "Levels" / std::to_string(number))) {
                fs::copy_file(source / "Levels" / std::to_string(number), target);
            }
        }
        WriteFile(resources / "Levels" / "total", std::to_string(total) + "\n");
    }
    fs::create_directories(dir_ / "data");
    if (!setup.prefs.empty()) {
        // Has to happen before the runtime is made, which gets the same data directory.
        Preferences prefs(dir_ / "data" / "preferences.json");
        for (const auto& [key, value] : setup.prefs) {
            prefs.SetInt(key, value);
        }
    }
    // No interstitials or app-open ads over the screens walked through; the banner stays.
    auto shipped = nlohmann::json::parse(ReadFile(source / "assets" / "scene.json"));
    nlohmann::json settings = setup.settings;
    nlohmann::json ads = shipped.value("ads", nlohmann::json::object());
    if (settings.contains("ads")) {
        // The test's values are merged over the shipped ones, so a test names only what it
        // changes; a null in it removes the key. The two switches below are set after the merge
        // and so win over the test's settings.
        ads.merge_patch(settings["ads"]);
    }
    ads["enableInterstitial"] = false;
    ads["enableAppOpenAd"] = false;
    settings["ads"] = ads;
    WriteFile(dir_ / "settings.json", settings.dump());

    GameRuntimeOptions options;
    options.settingsFile = dir_ / "settings.json";
    options.dataDir = dir_ / "data";
    options.resourceRoot = resources;
    // A fixed seed, so that runs can be repeated.
    options.seed = 7;
    options.screenSize = setup.screen;
    options.logToFile = false;
    options.services.audio.output = AudioSettings::Output::Silent;
    runtime_ = std::make_unique<GameRuntime>(std::move(options));
    // A recorded failure does not leave the constructor by itself, so the return keeps a runtime
    // that is not ready from being started.
    if (!runtime_->IsReady()) {
        ADD_FAILURE() << "the game cannot start";
        return;
    }
    runtime_->Start();
    if (!StepUntil([] { return GameManager::Instance() != nullptr; })) {
        ADD_FAILURE() << "the scene \"Game\" did not start";
    }
}

// Defined here because deleting the runtime through its unique_ptr needs the complete type.
ScreensRun::~ScreensRun() = default;

// Call it only while a GameManager exists; where none may be there yet, ask Instance() and test
// for null.
GameManager& ScreensRun::Game() {
    GameManager* game = GameManager::Instance();
    EXPECT_NE(game, nullptr);
    return *game;
}

void ScreensRun::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_->Step(kDt);
    }
}

void ScreensRun::StepSeconds(float seconds) {
    // The small allowance saves an extra frame when the summed steps fall just short: for one
    // second, a time of 0.9999999 already ends the loop.
    const double end = GetEngine().Time() + seconds - 1e-6;
    while (GetEngine().Time() < end) {
        Step();
    }
}

// The limit is in game time. The condition is tested before the first step, so one that already
// holds costs no frame, and once more after the last step.
bool ScreensRun::StepUntil(const std::function<bool()>& condition, float limit) {
    const double end = GetEngine().Time() + limit;
    while (!condition()) {
        if (GetEngine().Time() >= end) {
            return false;
        }
        Step();
    }
    return true;
}

bool ScreensRun::Press(const std::string& name) {
    ScriptedPlayer player(
        GetEngine(), [this] { Step(); }, ScriptedPlayer::Aim::TargetOnly);
    // An empty string means the press went through; otherwise it holds the reason.
    const std::string refused = player.Press(name);
    if (!refused.empty()) {
        ADD_FAILURE() << refused;
    }
    return refused.empty();
}

bool ScreensRun::TapFrontCube() {
    // Gives up after 5 seconds of game time, and returns false without recording a failure, as it
    // does when no cube can be tapped.
    if (!StepUntil([this] { return !Game().IsTouchDisabled(); }, 5.0f)) {
        return false;
    }
    ScriptedPlayer player(
        GetEngine(), [this] { Step(); }, ScriptedPlayer::Aim::TargetOnly);
    for (CubeObject* cube : Game().GetAllCubes()) {
        // The first cube still in the block that nothing hides.
        if (!cube->IsCompleted() && player.TapCube(*cube).empty()) {
            return true;
        }
    }
    return false;
}

bool ScreensRun::UseTheFreeHint() {
    if (!Press("HintButton")) {
        return false;
    }
    HintManager* hints = HintManager::Instance();
    CubeObject* cube = hints != nullptr ? hints->GetHintCube() : nullptr;
    if (cube == nullptr) {
        ADD_FAILURE() << "the hint shows no cube";
        return false;
    }
    ScriptedPlayer player(
        GetEngine(), [this] { Step(); }, ScriptedPlayer::Aim::TargetOnly);
    if (const std::string problem = player.TapCube(*cube); !problem.empty()) {
        ADD_FAILURE() << "the hinted cube cannot be tapped: " << problem;
        return false;
    }
    // One more frame for the tap to take effect before its result is read. A false from the check
    // below records no failure, unlike the exits above.
    Step();
    return cube->IsCompleted() && !hints->HasHint();
}

bool ScreensRun::WaitForCrossPromotionIcon() {
    // A pause long enough for each stage of the catalogue's load to end
    // before the next frame picks it up, so that the icon shows after the
    // same number of frames in every run.
    for (int frame = 0; frame < 300; ++frame) {
        // Looked up afresh in each frame, since the manager, the node or its component may not be
        // there yet.
        GameManager* game = GameManager::Instance();
        Node* node = game != nullptr ? StartPanelOf(*game).GetNode().FindChild("CrossPromotionIcon")
                                     : nullptr;
        auto* icon = node != nullptr ? node->GetComponent<CrossPromotionIcon>() : nullptr;
        // Full alpha is required, so an icon still fading in does not count as shown.
        if (icon != nullptr && icon->GetCanvasGroup() != nullptr &&
            icon->GetCanvasGroup()->GetAlpha() >= 1.0f) {
            return true;
        }
        // With 300 frames at 20 ms this waits at least 6 seconds of real time before giving up.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        Step();
    }
    return false;
}

bool ScreensRun::IsPopupShown(const std::string& name) {
    Node* manager = GetEngine().GetPersistentScene().FindRoot("UIManager");
    Node* popup = manager != nullptr ? manager->FindChild(name) : nullptr;
    // A popup that is not found counts as not shown. Only its own active flag is read, not that of
    // its parents.
    return popup != nullptr && popup->IsActiveSelf();
}

}  // namespace cubefly::test
