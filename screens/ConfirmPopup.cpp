/*
 * Takes its text and both callbacks from the popup parameter in OnBeforeShow; a click calls Hide
 * first, then runs its callback through ActionUtils::ExecuteOnce.
 */
#include "screens/ConfirmPopup.h"

#include "app/ActionUtils.h"

namespace cubefly {

namespace {

constexpr const char* kReader = "ConfirmPopup";

}  // namespace

void ConfirmPopup::OnBeforeShow(const PopupParam& param) {
    ShowText(text, param, kReader);
    onYes = param.GetAction(PopupParam::kOnYes, kReader);
    onNo = param.GetAction(PopupParam::kOnNo, kReader);
}

void ConfirmPopup::OnClickYes() {
    Hide();
    ActionUtils::ExecuteOnce(onYes);
}

void ConfirmPopup::OnClickNo() {
    Hide();
    ActionUtils::ExecuteOnce(onNo);
}

}  // namespace cubefly
