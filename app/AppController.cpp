/*
 * Boots along two strands: waking up loads the next scene, while a routine started in Start polls
 * two shared flags once per frame until the configuration request has ended or the timer has
 * fired. The callbacks do nothing but set their flag, so the single call to advertising stays in
 * the routine.
 */
#include "app/AppController.h"

#include <fmt/format.h>

#include <cassert>
#include <memory>

#include "app/ConfigManager.h"
#include "app/CoroutineUtils.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

struct BootFlags {
    bool isLoadConfigDone = false;
    bool isLoadConfigTimeout = false;
};

const char* Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void AppController::OnAwake() {
    DontDestroyMonoSingleon::OnAwake();
    GetEngine().Context().GetDevice().SetScreenSleepTimeout(Device::kNeverSleep);
    assert(applyBatterySaving && startAdvertising && "the scene builder wires the boot");
    applyBatterySaving();
    GetEngine().LoadScene(GameScene);
}

void AppController::Start() {
    StartRoutine(Boot());
}

Routine AppController::Boot() {
    // Shared with the callbacks, which may outlive a step of this routine.
    auto flags = std::make_shared<BootFlags>();
    if (ConfigManager* config = ConfigManager::Instance()) {
        config->LoadConfig([flags] { flags->isLoadConfigDone = true; });
    } else {
        Log::Error("No configuration manager: booting without remote configuration");
        flags->isLoadConfigDone = true;
    }
    // The timer is not cancelled when the configuration comes first; it can still fire after this
    // routine has ended, writing to flags that its own shared_ptr keeps alive.
    CoroutineUtils::Delay(this, ConfigTimeout, [flags] { flags->isLoadConfigTimeout = true; });
    while (!flags->isLoadConfigDone && !flags->isLoadConfigTimeout) {
        co_await NextFrame{};
    }
    Log::Info(
        fmt::format(BootLog, Flag(flags->isLoadConfigDone), Flag(flags->isLoadConfigTimeout)));
    // Looked up again because frames may have passed. A done flag means the request ended, not
    // that it succeeded; with no configuration in force the review flag is false.
    const ConfigManager* config = ConfigManager::Instance();
    const bool isInReview = config != nullptr && config->IsInReview();
    startAdvertising(isInReview);
}

}  // namespace cubefly
