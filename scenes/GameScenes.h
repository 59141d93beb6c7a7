// The app's two scenes, as a scene editor would lay them out: the boot scene
// with the persistent managers, and the scene "Game" with the board, the
// cameras, the panels and the full-screen touch receiver.
#pragma once

#include "scenes/SceneSettings.h"

namespace cubefly {

class Engine;

constexpr const char* kBootSceneName = "Boot";
constexpr const char* kGameSceneName = "Game";

// Registers "Boot" (build index 0) and "Game" (build index 1).
void RegisterGameScenes(Engine& engine, const SceneSettings& settings);

}  // namespace cubefly
