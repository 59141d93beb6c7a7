// The persistent manager of the popups: it finds every popup under its node
// once, when it becomes the instance (inactive ones included, in hierarchy
// order), and shows or hides them by their exact class.
//
//     UIManager::Instance()->ShowConfirm("Replay?", [] { ... }, {});
//     UIManager::Instance()->ShowPopup<SettingPopup>();
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "app/DontDestroyMonoSingleon.h"
#include "engine/Action.h"
#include "engine/Weak.h"
#include "screens/PopupParam.h"
#include "screens/UIPopup.h"

namespace cubefly {

class UIManager final : public DontDestroyMonoSingleon<UIManager> {
public:
    // Shows the first popup whose class is exactly T; nothing when there is
    // none or its node is gone.
    template <class T>
    void ShowPopup(PopupParam param = {}) {
        if (UIPopup* popup = GetPopup<T>()) {
            popup->Show(std::move(param));
        }
    }

    template <class T>
    void HidePopup() {
        if (UIPopup* popup = GetPopup<T>()) {
            popup->Hide();
        }
    }

    // The confirm popup with "text", "onYes" and "onNo" (empty callbacks
    // stay empty values).
    void ShowConfirm(const std::string& text, Action onYes, Action onNo);
    // The notify popup with "text" and "onClose".
    void ShowNotify(const std::string& text, Action onClose);

    // The popups found, in hierarchy order.
    std::vector<UIPopup*> GetPopups() const;

protected:
    void OnAwake() override;

private:
    template <class T>
    T* GetPopup() const {
        for (const Weak<UIPopup>& handle : popups_) {
            UIPopup* popup = handle.Get();
            if (popup != nullptr && typeid(*popup) == typeid(T)) {
                return static_cast<T*>(popup);
            }
        }
        return nullptr;
    }

    std::vector<Weak<UIPopup>> popups_;
};

}  // namespace cubefly
