/*
 * Builds a throwaway run of the game and moves it forward frame by frame. Levels, preferences, ads
 * and renderer are only noted at first; Boot turns them into files and options in the temporary
 * folder, so they have to be set before it. After that all waiting goes through Step, which
 * advances the runtime by the fixed dt_, and input goes through a ScriptedPlayer whose reported
 * problems become test failures.
 */
#include "tests/game/GameScenario.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "game/LevelText.h"
#include "platform/Preferences.h"
#include "tests/game/Levels.h"

namespace cubefly::test {

namespace fs = std::filesystem;

void GameScenario::UseLevels(std::map<int, std::string> levels, int total) {
    levels_ = std::move(levels);
    total_ = total;
}

void GameScenario::Boot(float dt) {
    dt_ = dt;
    const fs::path source = CUBEFLY_SOURCE_DIR;
    fs::path resources = source;
    if (!levels_.empty()) {
        // A resource folder of the test's own: the shipped assets, its levels.
        resources = dir_ / "resources";
        fs::create_directories(resources / "Levels");
        // The link's parent has to exist already, which the line above sees to.
        fs::create_directory_symlink(source / "assets", resources / "assets");
        int total = total_;
        for (const auto& [number, text] : levels_) {
            // The total grows to the highest replaced number: levels 1 and 2 with a total of 3
            // give 3, and level 5 with a total of 0 gives 5.
            total = std::max(total, number);
        }
        for (int number = 1; number <= total; ++number) {
            const auto it = levels_.find(number);
            const fs::path target = resources / "Levels" / std::to_string(number);
            if (it != levels_.end()) {
                // A level marked missing still counts in the total, but gets neither a file nor
                // the shipped copy.
                if (it->second != kMissingLevel) {
                    WriteFile(target, it->second);
                }
            } else if (fs::exists(source / "Levels" / std::to_string(number))) {
                fs::copy_file(source / "Levels" / std::to_string(number), target);
            }
        }
        WriteFile(resources / "Levels" / "total", std::to_string(total) + "\n");
    }
    if (!prefs_.empty()) {
        fs::create_directories(dir_ / "data");
        // This object is gone before the runtime opens the same data folder.
        Preferences prefs(dir_ / "data" / "preferences.json");
        for (const auto& [key, value] : prefs_) {
            prefs.SetInt(key, value);
        }
    }
    GameRuntimeOptions options;
    if (!fullScreenAds_) {
        auto shipped = nlohmann::json::parse(ReadFile(source / "assets" / "scene.json"));
        // The whole shipped ads section is carried over with just two switches changed, so the
        // other ad settings stay as they ship.
        nlohmann::json ads = shipped.value("ads", nlohmann::json::object());
        ads["enableInterstitial"] = false;
        ads["enableAppOpenAd"] = false;
        WriteFile(dir_ / "settings.json", nlohmann::json({{"ads", ads}}).dump());
        options.settingsFile = dir_ / "settings.json";
    }
    options.dataDir = dir_ / "data";
    options.resourceRoot = resources;
    options.seed = 7;
    options.logToFile = false;
    options.services.audio.output = AudioSettings::Output::Silent;
    runtime_ = std::make_unique<GameRuntime>(std::move(options));
    ASSERT_TRUE(runtime_->IsReady());
    if (renderer_ != nullptr) {
        // Attached before Start, so that the first frame is drawn with it too.
        GetEngine().SetRenderer(renderer_);
    }
    runtime_->Start();
    StepUntilNewGame();
}

void GameScenario::PlayLevel(const std::string& text) {
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 1);
    UseLevels({{1, kSingle}, {2, text}}, 3);
    Boot();
    Press("StartButton");
    StepUntilPlaying();
}

void GameScenario::PressAndReload(const std::string& buttonName) {
    // Taken before the press, which itself steps frames: if the reload fell within them, a pointer
    // read afterwards would be the new game's and the wait would look for yet another.
    GameManager* before = GameManager::Instance();
    Press(buttonName);
    StepUntilNewGame(before);
}

void GameScenario::StepUntilNewGame(GameManager* before) {
    if (before == nullptr) {
        before = GameManager::Instance();
    }
    // The new scene is built and started at the end of a frame.
    StepUntil([&] {
        // The old pointer is only compared, never followed, as its game may be gone by now.
        GameManager* now = GameManager::Instance();
        return now != nullptr && now != before;
    });
}

GameManager& GameScenario::Game() {
    GameManager* game = GameManager::Instance();
    EXPECT_NE(game, nullptr);
    return *game;
}

void GameScenario::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runtime_->Step(dt_);
    }
}

void GameScenario::StepSeconds(float seconds) {
    // The small margin keeps rounding in the summed frame times from adding a frame: 2 s at 1/60
    // is 120 steps.
    const double end = GetEngine().Time() + seconds - 1e-6;
    while (GetEngine().Time() < end) {
        Step();
    }
}

void GameScenario::StepUntil(const std::function<bool()>& condition, float limit) {
    const double end = GetEngine().Time() + limit;
    // Checked before stepping, so a condition that already holds costs no frame. The limit is in
    // game time, and a timeout returns from this function only.
    while (!condition()) {
        ASSERT_LT(GetEngine().Time(), end) << "condition not met within " << limit << " s";
        Step();
    }
}

void GameScenario::StepUntilPlayTime(float seconds) {
    StepUntil([&] { return Game().GetGameDuration() >= seconds - 1e-4f; });
}

ScriptedPlayer GameScenario::Player() {
    // A fresh player for each action, so nothing carries over between actions; its frames are
    // stepped with the run's own dt_.
    return ScriptedPlayer(
        GetEngine(), [this] { Step(); }, ScriptedPlayer::Aim::TargetOnly);
}

void GameScenario::Press(const std::string& buttonName) {
    const std::string problem = Player().Press(buttonName);
    ASSERT_TRUE(problem.empty()) << problem;
}

void GameScenario::Press(const Node& buttonNode) {
    const std::string problem = Player().Press(buttonNode);
    ASSERT_TRUE(problem.empty()) << problem;
}

void GameScenario::Tap(const glm::vec2& screenPoint) {
    Player().Tap(screenPoint);
}

void GameScenario::Drag(const glm::vec2& from, const glm::vec2& to, int steps) {
    Player().Drag(from, to, steps);
}

glm::vec2 GameScenario::ScreenPointOf(const CubeObject& cube) const {
    const auto point = ScriptedPlayer::ScreenPointOf(cube);
    EXPECT_TRUE(point.has_value()) << "no game camera";
    // The failure is already recorded; the zero point only gives the function something to return.
    return point.value_or(glm::vec2(0.0f));
}

void GameScenario::TapCube(const CubeObject& cube) {
    const std::string problem = Player().TapCube(cube);
    ASSERT_TRUE(problem.empty()) << problem;
}

void GameScenario::TapCubeWhenTouchable(const CubeObject& cube) {
    StepUntil([this] { return !Game().IsTouchDisabled(); });
    TapCube(cube);
}

int GameScenario::Pref(const std::string& key, int fallback) {
    // Reads the running game's preferences, so it needs Boot first and sees changes made during
    // play.
    return runtime_->GetPlatform().Prefs().GetInt(key, fallback);
}

}  // namespace cubefly::test
