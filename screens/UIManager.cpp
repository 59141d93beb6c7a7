/*
 * Gathers the popups under the manager's node into weak handles, and packs the arguments of the
 * two common popups into a PopupParam for ShowPopup. Until OnAwake has run the list is empty, and
 * a show does nothing.
 */
#include "screens/UIManager.h"

#include "engine/Node.h"
#include "screens/ConfirmPopup.h"
#include "screens/NotifyPopup.h"

namespace cubefly {

void UIManager::OnAwake() {
    std::vector<UIPopup*> found;
    GetNode().GetComponentsInChildren<UIPopup>(found, true);
    popups_.assign(found.begin(), found.end());
}

std::vector<UIPopup*> UIManager::GetPopups() const {
    std::vector<UIPopup*> live;
    // A destroyed popup keeps its slot in popups_ but is left out here, so the result can be
    // shorter than the list.
    for (const Weak<UIPopup>& handle : popups_) {
        if (UIPopup* popup = handle.Get()) {
            live.push_back(popup);
        }
    }
    return live;
}

void UIManager::ShowConfirm(const std::string& text, Action onYes, Action onNo) {
    PopupParam param;
    param.Set(PopupParam::kText, text);
    param.Set(PopupParam::kOnYes, std::move(onYes));
    param.Set(PopupParam::kOnNo, std::move(onNo));
    ShowPopup<ConfirmPopup>(std::move(param));
}

void UIManager::ShowNotify(const std::string& text, Action onClose) {
    PopupParam param;
    param.Set(PopupParam::kText, text);
    param.Set(PopupParam::kOnClose, std::move(onClose));
    ShowPopup<NotifyPopup>(std::move(param));
}

}  // namespace cubefly
