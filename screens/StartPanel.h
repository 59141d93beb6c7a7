// The title screen before a level: the player's total score, the level line,
// and the buttons that start a numbered or a random level.
#pragma once

#include <string>

#include "engine/Component.h"
#include "game/IStartPanel.h"

namespace cubefly {

class GroupAlpha;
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

    void Show(const std::string& levelInfoText) override;
    void Hide() override;
    void OnClickStartGame();
    void OnClickRandom();
};

}  // namespace cubefly
