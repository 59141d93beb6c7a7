/*
 * Fills a two-choice popup from its parameter before it shows, and holds both actions until a
 * button hides the popup and runs the matching one.
 */
#include "ui/ConfirmPopup.h"

#include <string>
#include <utility>

#include "app/ActionUtils.h"
#include "engine/ui/Text.h"

namespace cubefly {

namespace {

constexpr const char* kReader = "ConfirmPopup";

}  // namespace

void ConfirmPopup::OnBeforeShow(const PopupParam& param) {
    std::string message = param.GetText(PopupParam::kText, kReader);
    if (text != nullptr) {
        text->SetText(std::move(message));
    }
    // Both actions are replaced on each show, so none lingers from an earlier one.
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
