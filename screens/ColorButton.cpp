/*
 * Keeps its selected state in the check mark node's active flag, so there is no second copy to
 * hold in step.
 */
#include "screens/ColorButton.h"

#include "engine/Node.h"
#include "engine/ui/Image.h"
#include "game/Theme.h"

namespace cubefly {

void ColorButton::Init(int index, const Theme& theme) {
    themeIndex = index;
    if (image != nullptr) {
        image->SetColor(theme.GetCubeColor());
    }
}

void ColorButton::SetSelected(bool isSelected) {
    if (checkMark != nullptr) {
        checkMark->SetActive(isSelected);
    }
}

bool ColorButton::IsSelected() const {
    return checkMark != nullptr && checkMark->IsActiveSelf();
}

void ColorButton::OnTouch() {
    // Without a check mark the button never counts as selected, and each press is reported.
    if (!IsSelected() && onTouch) {
        onTouch(themeIndex);
    }
}

}  // namespace cubefly
