// Everything one run of the game needs, set up in order: the run's context
// (platform services, installed SDKs, sprites, trace), the analytics SDK, the
// engine with the two scenes registered, and the one polling phase (HTTP, the
// SDKs' answers). The desktop host, the headless driver and the scenario tests
// all start the game through it, so that they run the game exactly as it ships.
#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/Platform.h"
#include "platform/PlatformServices.h"
#include "platform/analytics/LocalAnalyticsSdk.h"
#include "scenes/SceneSettings.h"

namespace cubefly {

struct GameRuntimeOptions {
    std::filesystem::path dataDir;       // empty: the user's data directory
    std::filesystem::path resourceRoot;  // empty: next to the executable
    std::filesystem::path settingsFile;  // keys that replace the shipped settings
    std::optional<uint64_t> seed;        // every random draw follows it
    glm::ivec2 screenSize{1080, 1920};
    bool logToFile = true;
    PlatformServicesOptions services;
};

class GameRuntime {
public:
    explicit GameRuntime(GameRuntimeOptions options = {});
    ~GameRuntime();
    GameRuntime(const GameRuntime&) = delete;
    GameRuntime& operator=(const GameRuntime&) = delete;

    // False when the scene settings could not be read (logged): nothing can start.
    bool IsReady() const { return settings_.has_value(); }
    // Why the settings could not be read, as logged; empty when they were.
    const std::string& SettingsError() const { return settingsError_; }

    // Requests the boot scene; it is built at the end of the next frame step.
    void Start();
    void Step(float deltaTime) { engine_->Step(deltaTime); }

    Engine& GetEngine() { return *engine_; }
    RunContext& Context() { return *context_; }
    Platform& GetPlatform() { return context_->GetPlatform(); }
    PlatformServices& GetServices() { return context_->Services(); }
    LocalAnalyticsSdk& GetAnalytics() { return *analytics_; }
    const SceneSettings& GetSettings() const { return *settings_; }

private:
    std::unique_ptr<RunContext> context_;
    std::optional<SceneSettings> settings_;
    std::string settingsError_;
    std::unique_ptr<LocalAnalyticsSdk> analytics_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace cubefly
