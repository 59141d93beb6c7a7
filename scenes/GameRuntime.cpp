#include "scenes/GameRuntime.h"

#include "game/GameManager.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "scenes/AdsScene.h"
#include "scenes/GameScenes.h"

namespace cubefly {

GameRuntime::GameRuntime(GameRuntimeOptions options) {
    // Every run draws afresh: from its seed, or from the clock.
    if (options.seed) {
        Random::Seed(*options.seed);
    } else {
        Random::SeedFromClock();
    }
    PlatformOptions platformOptions;
    platformOptions.dataDir = options.dataDir;
    platformOptions.resourceRoot = options.resourceRoot;
    platformOptions.logToFile = options.logToFile;
    context_ = std::make_unique<RunContext>(platformOptions, std::move(options.services));
    settings_ = SceneSettings::Load(context_->Res(), options.settingsFile, &settingsError_);
    // The device reports the app as the settings name it.
    if (settings_) {
        context_->GetDevice().SetAppIdentity(settings_->version, settings_->packageId);
    }

    bool known = false;
    const DependencyStatus status = DependencyStatusFromName(
        settings_ ? settings_->analyticsDependencyStatus : "UnavailableOther", &known);
    if (!known) {
        Log::Error("Unknown analytics dependency status in the settings; the SDK answers " +
                   std::string(DependencyStatusName(status)));
    }
    analytics_ = std::make_unique<LocalAnalyticsSdk>(
        context_->Data().Root() / LocalAnalyticsSdk::kEventsFile, status);
    context_->InstallAnalytics(analytics_.get());

    GameManager::ResetRunState();
    engine_ = std::make_unique<Engine>(context_.get());
    engine_->SetScreenSize(options.screenSize.x, options.screenSize.y);
    engine_->AddPoller([this] { context_->Http().Poll(); });
    engine_->AddPoller([this] { analytics_->Poll(); });
    // What a frame changes in the player's record is written once, at its
    // end, as one file.
    context_->Prefs().SetBatched(true);
    engine_->AddFrameEndHook([this] { context_->Prefs().Commit(); });
    if (settings_) {
        RegisterGameScenes(*engine_, *settings_);
    }
    InstallSimulatedAds(*engine_, settings_ ? settings_->raw.value("ads", nlohmann::json::object())
                                            : nlohmann::json::object());
}

GameRuntime::~GameRuntime() {
    engine_.reset();                      // the scenes go while every service is still there
    context_->Prefs().SetBatched(false);  // what the last frames changed lands now
    context_->InstallAnalytics(nullptr);
    context_->InstallAds(nullptr);
}

void GameRuntime::Start() {
    if (IsReady()) {
        engine_->LoadScene(kBootSceneName);
    }
}

}  // namespace cubefly
