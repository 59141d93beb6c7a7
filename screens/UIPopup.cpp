/*
 * Drives a popup's show and hide by counting completions: the effects share one callback, and the
 * call that brings the counter up to the number of live effects runs the final step. With no
 * effects that step runs at once. The callbacks hold the popup weakly, since it may be destroyed
 * while its effects still run.
 */
#include "screens/UIPopup.h"

#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

const std::string kNoEffects = "Popup has no effects; it shows and hides at once: ";

}  // namespace

void UIPopup::ShowText(Text* label, const PopupParam& param, std::string_view reader) {
    std::string text = param.GetText(PopupParam::kText, reader);
    if (label != nullptr) {
        label->SetText(std::move(text));
    }
}

void UIPopup::CollectEffects() {
    if (effectsCollected_) {
        return;
    }
    // Set before the scan, so an empty result is final too: the error is logged once, and effects
    // attached later are not picked up.
    effectsCollected_ = true;
    const Node& node = GetNode();
    for (size_t i = 0; i < node.GetComponentCount(); ++i) {
        if (auto* effect = dynamic_cast<UIPopupEffect*>(node.GetComponentAt(i));
            effect != nullptr && !effect->IsDestroyed()) {
            popupEffects_.emplace_back(effect);
        }
    }
    if (popupEffects_.empty()) {
        Log::Error(kNoEffects + node.GetName());
    }
}

std::vector<UIPopupEffect*> UIPopup::GetPopupEffects() const {
    std::vector<UIPopupEffect*> effects;
    for (const auto& effect : popupEffects_) {
        if (UIPopupEffect* live = effect.Get()) {
            effects.push_back(live);
        }
    }
    return effects;
}

void UIPopup::Show(PopupParam param) {
    // The map outlives this call: OnAfterShow receives it when the effects end.
    const auto shown = std::make_shared<const PopupParam>(std::move(param));
    OnBeforeShow(*shown);
    const Weak<UIPopup> self(this);
    GetNode().SetActive(true);
    // Activating the node can run code that destroys this popup, after which no member may be
    // touched.
    if (self.Get() == nullptr) {
        return;
    }
    // Collected on activation; here too, for a popup activated inside an
    // activation batch, whose Awake comes later.
    CollectEffects();
    // Fixed before any effect starts, so one that completes inside its own Show cannot end the
    // sequence early: with two effects the first call only makes it 1 of 2.
    const size_t count = GetPopupEffects().size();
    if (count == 0) {
        OnAfterShow(*shown);
        return;
    }
    const auto completed = std::make_shared<size_t>(0);
    const Action onComplete = [self, completed, count, shown] {
        *completed += 1;
        if (*completed >= count) {
            if (UIPopup* popup = self.Get()) {
                popup->OnAfterShow(*shown);
            }
        }
    };
    // A copy: an effect may change what the popup holds.
    for (const Weak<UIPopupEffect>& effect : std::vector(popupEffects_)) {
        if (UIPopupEffect* live = effect.Get()) {
            live->Show(onComplete);
        }
    }
}

void UIPopup::Hide() {
    OnBeforeHide();
    CollectEffects();
    const Weak<UIPopup> self(this);
    const size_t count = GetPopupEffects().size();
    const auto finish = [self] {
        if (UIPopup* popup = self.Get()) {
            popup->GetNode().SetActive(false);
            // Deactivation may destroy the popup as well, so the handle is read again before the
            // hook is called.
            if (self.Get() != nullptr) {
                popup->OnAfterHide();
            }
        }
    };
    if (count == 0) {
        finish();
        return;
    }
    const auto completed = std::make_shared<size_t>(0);
    const Action onComplete = [finish, completed, count] {
        *completed += 1;
        // Equality lets finish run once, even if an effect reports completion again.
        if (*completed == count) {
            finish();
        }
    };
    for (const Weak<UIPopupEffect>& effect : std::vector(popupEffects_)) {
        if (UIPopupEffect* live = effect.Get()) {
            live->Hide(onComplete);
        }
    }
}

}  // namespace cubefly
