#include "scenes/GameRuntime.h"

#include "game/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "scenes/AdsScene.h"
#include "scenes/GameScenes.h"

namespace cubefly {

GameRuntime::GameRuntime(GameRuntimeOptions options) {
    if (options.seed) {
        Random::Seed(*options.seed);
    }
    PlatformOptions platformOptions;
    platformOptions.dataDir = options.dataDir;
    platformOptions.resourceRoot = options.resourceRoot;
    platformOptions.logToFile = options.logToFile;
    platform_ = std::make_unique<Platform>(platformOptions);
    settings_ = SceneSettings::Load(platform_->Res(), options.settingsFile);
    // The device reports the app as the settings name it.
    if (settings_) {
        platform_->GetDevice().SetAppIdentity(settings_->version, settings_->packageId);
    }
    services_ = std::make_unique<PlatformServices>(std::move(options.services));

    bool known = false;
    const DependencyStatus status = DependencyStatusFromName(
        settings_ ? settings_->analyticsDependencyStatus : "UnavailableOther", &known);
    if (!known) {
        Log::Error("Unknown analytics dependency status in the settings; the SDK answers " +
                   std::string(DependencyStatusName(status)));
    }
    analytics_ = std::make_unique<LocalAnalyticsSdk>(
        platform_->Data().Root() / LocalAnalyticsSdk::kEventsFile, status);
    AnalyticsSdk::Install(analytics_.get());

    GameManager::ResetRunState();
    engine_ = std::make_unique<Engine>();
    engine_->SetScreenSize(options.screenSize.x, options.screenSize.y);
    // HTTP is polled by the managers' pump (app/HttpPump), once a frame.
    engine_->AddPoller([this] { analytics_->Poll(); });
    if (settings_) {
        RegisterGameScenes(*engine_, *settings_);
    }
    InstallSimulatedAds(*engine_, settings_ ? settings_->raw.value("ads", nlohmann::json::object())
                                            : nlohmann::json::object());
}

GameRuntime::~GameRuntime() {
    engine_.reset();  // the scenes go while every service is still there
    AnalyticsSdk::Install(nullptr);
}

void GameRuntime::Start() {
    if (IsReady()) {
        engine_->LoadScene(kBootSceneName);
    }
}

}  // namespace cubefly
