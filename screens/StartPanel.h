// The title screen before a level: the player's total score, the level line,
// the buttons that start a numbered or a random level, and the one that
// opens the level map.
#pragma once

#include <string>

#include "engine/Component.h"
#include "game/IStartPanel.h"

namespace cubefly {

class GroupAlpha;
class LevelMapPanel;
class Text;
class UISwitch;

class StartPanel final : public Component, public IStartPanel {
public:
    static constexpr float FadeDuration = 0.15f;

    // Set in the scene.
    Text* totalScoreText = nullptr;
    Text* levelInfo = nullptr;
    GroupAlpha* canvasGroup = nullptr;
    UISwitch* hardModeSwitch = nullptr;
    LevelMapPanel* levelMap = nullptr;

    void Show(const std::string& levelInfoText) override;
    void Hide() override;
    void OnClickStartGame();
    void OnClickRandom();
    // Opens the level map in the panel's place.
    void OnClickLevels();
    // Back from the level map: shown again with the level line it had.
    void Reopen();

private:
    std::string levelInfoText_;
};

}  // namespace cubefly
