// The app's two scenes, as a scene editor would lay them out: the boot scene
// with the persistent managers, and the scene "Game" with the board, the
// cameras, the panels and the full-screen touch receiver.
#pragma once

#include "scenes/SceneSettings.h"

namespace cubefly {

class EndPanel;
class Engine;
class GameManager;
class PlayPanel;
class StartPanel;

constexpr const char* kBootSceneName = "Boot";
constexpr const char* kGameSceneName = "Game";

// Registers "Boot" (build index 0) and "Game" (build index 1).
void RegisterGameScenes(Engine& engine, const SceneSettings& settings);

// The panels that the scene "Game" wired into its game manager, as the
// screens they are (for hosts, tools and tests that look at them).
StartPanel& StartPanelOf(const GameManager& game);
PlayPanel& PlayPanelOf(const GameManager& game);
EndPanel& EndPanelOf(const GameManager& game);

}  // namespace cubefly
