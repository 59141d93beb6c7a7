// The question popup: a text with Yes and No. Each button hides the popup and
// runs its callback once, at the press (while the hide animation starts).
#pragma once

#include "engine/Action.h"
#include "screens/UIPopup.h"

namespace cubefly {

class Text;

class ConfirmPopup : public UIPopup {
public:
    Text* text = nullptr;  // the question's label, set in the scene
    Action onYes;
    Action onNo;

    void OnClickYes();
    void OnClickNo();

protected:
    void OnBeforeShow(const PopupParam& param) override;
};

}  // namespace cubefly
