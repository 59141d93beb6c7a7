// The boot object of the first scene: keeps the screen awake, applies the
// battery-saving switch and loads the scene "Game"; before its first frame it
// fetches the remote configuration (for at most 3 seconds) and then hands the
// review flag on to advertising.
#pragma once

#include "app/DontDestroyMonoSingleon.h"
#include "engine/Routine.h"

namespace cubefly {

class AppController final : public DontDestroyMonoSingleon<AppController> {
public:
    static constexpr const char* GameScene = "Game";
    static constexpr float ConfigTimeout = 3.0f;
    static constexpr const char* BootLog = "isLoadConfigDone: {0}, isLoadConfigTimeout: {1}";

protected:
    void OnAwake() override;
    void Start() override;

private:
    Routine Boot();
};

}  // namespace cubefly
