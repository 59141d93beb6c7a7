#include "ui/NotifyPopup.h"

#include <string>
#include <utility>

#include "app/ActionUtils.h"
#include "engine/ui/Text.h"

namespace cubefly {

namespace {

constexpr const char* kReader = "NotifyPopup";

}  // namespace

// The close action is stored here and runs from OnAfterHide, so it waits for the hide instead of
// being tied to a button.
void NotifyPopup::OnBeforeShow(const PopupParam& param) {
    std::string message = param.GetText(PopupParam::kText, kReader);
    if (text != nullptr) {
        text->SetText(std::move(message));
    }
    // Overwrites the action of an earlier show.
    onClose = param.GetAction(PopupParam::kOnClose, kReader);
}

void NotifyPopup::OnAfterHide() {
    ActionUtils::ExecuteOnce(onClose);
}

}  // namespace cubefly
