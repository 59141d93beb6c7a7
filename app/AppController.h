// The boot object of the first scene: keeps the screen awake, applies the
// battery-saving switch and loads the scene "Game"; before its first frame it
// fetches the remote configuration (for at most 3 seconds) and then hands the
// review flag on to advertising. What it calls beyond the app frame (the
// switch, advertising) the scene builder hands it.
#pragma once

#include <functional>

#include "app/DontDestroyMonoSingleon.h"
#include "engine/Routine.h"

namespace cubefly {

class AppController final : public DontDestroyMonoSingleon<AppController> {
public:
    static constexpr const char* GameScene = "Game";
    static constexpr float ConfigTimeout = 3.0f;
    static constexpr const char* BootLog = "isLoadConfigDone: {0}, isLoadConfigTimeout: {1}";

    // --- Settings of the scene (wired by the scene builder) -------------------
    // Applies the stored battery-saving switch, at wake-up.
    std::function<void()> applyBatterySaving;
    // Starts advertising once the remote configuration is in (or timed out).
    std::function<void(bool isInReview)> startAdvertising;

protected:
    void OnAwake() override;
    void Start() override;

private:
    Routine Boot();
};

}  // namespace cubefly
