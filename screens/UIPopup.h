// Base of the game's modal popups. Show fills the popup (OnBeforeShow, while
// it is still hidden), activates its node and starts every effect on that
// node; OnAfterShow follows the last effect's completion. Hide starts the
// effects' hide animations; after the last one the node is deactivated and
// OnAfterHide runs. The effects are the popup node's own UIPopupEffect
// components, in the order they were attached, collected once.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Weak.h"
#include "screens/PopupParam.h"
#include "screens/UIPopupEffect.h"

namespace cubefly {

class Text;

class UIPopup : public Component {
public:
    void Show(PopupParam param = {});
    void Hide();

    // The popup's effects (collected on its first activation).
    std::vector<UIPopupEffect*> GetPopupEffects() const;

protected:
    virtual void OnBeforeShow(const PopupParam& param) { (void)param; }
    virtual void OnAfterShow(const PopupParam& param) { (void)param; }
    virtual void OnBeforeHide() {}
    virtual void OnAfterHide() {}

    // Sets `label` (when there is one) to the map's "text"; `reader` names the
    // popup in the log line of a missing key.
    static void ShowText(Text* label, const PopupParam& param, std::string_view reader);

    // Overrides call the base first.
    void Awake() override { CollectEffects(); }

private:
    void CollectEffects();

    std::vector<Weak<UIPopupEffect>> popupEffects_;
    bool effectsCollected_ = false;
};

}  // namespace cubefly
