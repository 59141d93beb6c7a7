// Fades a popup in and out through the group alpha on its own node.
#pragma once

#include "screens/UIPopupEffect.h"

namespace cubefly {

class GroupAlpha;

class PopupEffectFade final : public UIPopupEffect {
public:
    // From 0 to 1 over SHOW_DURATION, OutQuad.
    void Show(Action onComplete) override;
    // From where it is to 0 over HIDE_DURATION, InQuad.
    void Hide(Action onComplete) override;

private:
    GroupAlpha* FindGroup();
};

}  // namespace cubefly
