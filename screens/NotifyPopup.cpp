/*
 * Reads its message and close action from the PopupParam before showing, with kReader naming the
 * popup on both reads.
 */
#include "screens/NotifyPopup.h"

#include "app/ActionUtils.h"

namespace cubefly {

namespace {

constexpr const char* kReader = "NotifyPopup";

}  // namespace

void NotifyPopup::OnBeforeShow(const PopupParam& param) {
    ShowText(text, param, kReader);
    onClose = param.GetAction(PopupParam::kOnClose, kReader);
}

void NotifyPopup::OnAfterHide() {
    ActionUtils::ExecuteOnce(onClose);
}

}  // namespace cubefly
