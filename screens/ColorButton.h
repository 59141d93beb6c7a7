// One theme button of the theme picker: tinted with its theme's cube colour,
// with a check mark while its theme is the chosen one.
#pragma once

#include "engine/Action.h"
#include "engine/Component.h"

namespace cubefly {

class Image;
class Node;
struct Theme;

class ColorButton final : public Component {
public:
    ActionT<int> onTouch;
    Image* image = nullptr;
    Node* checkMark = nullptr;

    void Init(int index, const Theme& theme);
    void SetSelected(bool isSelected);
    // The button's press: pressing the chosen theme does nothing.
    void OnTouch();

    int GetThemeIndex() const { return themeIndex; }
    bool IsSelected() const;

private:
    int themeIndex = 0;
};

}  // namespace cubefly
