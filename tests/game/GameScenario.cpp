#include "tests/game/GameScenario.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "game/LevelText.h"
#include "platform/Preferences.h"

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
        fs::create_directory_symlink(source / "assets", resources / "assets");
        int total = total_;
        for (const auto& [number, text] : levels_) {
            total = std::max(total, number);
        }
        for (int number = 1; number <= total; ++number) {
            const auto it = levels_.find(number);
            const fs::path target = resources / "Levels" / std::to_string(number);
            if (it != levels_.end()) {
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
        Preferences prefs(dir_ / "data" / "preferences.json");
        for (const auto& [key, value] : prefs_) {
            prefs.SetInt(key, value);
        }
    }
    GameRuntimeOptions options;
    if (!fullScreenAds_) {
        auto shipped = nlohmann::json::parse(ReadFile(source / "assets" / "scene.json"));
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
        GetEngine().SetRenderer(renderer_);
    }
    runtime_->Start();
    StepUntilNewGame();
}

void GameScenario::PressAndReload(const std::string& buttonName) {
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
    const double end = GetEngine().Time() + seconds - 1e-6;
    while (GetEngine().Time() < end) {
        Step();
    }
}

void GameScenario::StepUntil(const std::function<bool()>& condition, float limit) {
    const double end = GetEngine().Time() + limit;
    while (!condition()) {
        ASSERT_LT(GetEngine().Time(), end) << "condition not met within " << limit << " s";
        Step();
    }
}

void GameScenario::StepUntilPlayTime(float seconds) {
    StepUntil([&] { return Game().GetGameDuration() >= seconds - 1e-4f; });
}

void GameScenario::Press(const std::string& buttonName) {
    Node* found = Button::FindActive(GetEngine(), buttonName);
    ASSERT_NE(found, nullptr) << "no active button " << buttonName;
    Press(*found);
}

void GameScenario::Press(const Node& buttonNode) {
    ASSERT_TRUE(buttonNode.IsActiveInHierarchy()) << buttonNode.GetName() << " is not shown";
    const auto area = RectLayout::ScreenArea(buttonNode);
    ASSERT_TRUE(area.has_value());
    PointerTarget* target = GetEngine().Input().FindTarget(area->Center());
    ASSERT_TRUE(target != nullptr && &target->GetNode() == &buttonNode)
        << "something else lies over " << buttonNode.GetName() << ": "
        << (target != nullptr ? target->GetNode().GetName() : "nothing");
    Tap(area->Center());
}

void GameScenario::Tap(const glm::vec2& screenPoint) {
    GetEngine().Input().QueueDown(screenPoint);
    GetEngine().Input().QueueUp(screenPoint);
    Step();
}

void GameScenario::Drag(const glm::vec2& from, const glm::vec2& to, int steps) {
    GetEngine().Input().QueueDown(from);
    Step();
    for (int i = 1; i <= steps; ++i) {
        GetEngine().Input().QueueMove(from + (to - from) * (static_cast<float>(i) / steps));
        Step();
    }
    GetEngine().Input().QueueUp(to);
    Step();
}

glm::vec2 GameScenario::ScreenPointOf(const CubeObject& cube) const {
    const Camera* camera = GameManager::Instance()->camera3d;
    return glm::vec2(camera->WorldToScreenPoint(cube.GetNode().GetPosition()));
}

void GameScenario::TapCube(const CubeObject& cube) {
    const glm::vec2 point = ScreenPointOf(cube);
    const Camera* camera = GameManager::Instance()->camera3d;
    const auto hit = GetEngine().Physics().Raycast(camera->ScreenPointToRay(point), 100.0f);
    ASSERT_TRUE(hit.has_value() && hit->node == &cube.GetNode())
        << "another cube stands in front of the one to tap";
    Tap(point);
}

void GameScenario::TapCubeWhenTouchable(const CubeObject& cube) {
    StepUntil([this] { return !Game().IsTouchDisabled(); });
    TapCube(cube);
}

int GameScenario::Pref(const std::string& key, int fallback) {
    return runtime_->GetPlatform().Prefs().GetInt(key, fallback);
}

}  // namespace cubefly::test
