// The message popup: a text and a close control (wired to Hide); onClose runs
// once after the popup has finished hiding.
#pragma once

#include "engine/Action.h"
#include "screens/UIPopup.h"

namespace cubefly {

class Text;

class NotifyPopup : public UIPopup {
public:
    Text* text = nullptr;  // the message's label, set in the scene
    Action onClose;

protected:
    void OnBeforeShow(const PopupParam& param) override;
    void OnAfterHide() override;
};

}  // namespace cubefly
