// The theme picker inside the play panel: one button per theme and a random
// choice. A choice is stored and applied at once; closing reports a changed
// choice to analytics.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace cubefly {

class ColorButton;
class Node;

class ColorPanel final : public Component {
public:
    using ButtonTemplate = std::function<ColorButton*(Node& parent)>;

    // Set in the scene.
    Node* colorButtonsParent = nullptr;
    ButtonTemplate colorButtonPrefab;
    Node* randomCheckMark = nullptr;
    // The sheet of buttons along the bottom: while it is shown, the view
    // keeps the block above it.
    Node* sheet = nullptr;

    void Init();
    void Show();
    void OnClickRandom();
    void OnClickClose();

    const std::vector<ColorButton*>& GetColorButtons() const { return colorButtons; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void CreateColorButtons();
    void UpdateButtonsSelected();
    void OnTouchColorButton(int themeIndex);

    std::vector<ColorButton*> colorButtons;
    int oldThemeIndex = 0;
    bool keepBlockAbovePending_ = false;
};

}  // namespace cubefly
