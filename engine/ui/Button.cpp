#include "engine/ui/Button.h"

#include "engine/ui/Image.h"

namespace cubefly {

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) {
        pressed_ = false;
    }
    ApplyTint();
}

void Button::OnPointerDown(const PointerEvent& event) {
    (void)event;
    if (interactable_) {
        pressed_ = true;
        ApplyTint();
    }
}

void Button::OnPointerUp(const PointerEvent& event) {
    (void)event;
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent& event) {
    (void)event;
    if (!interactable_) {
        return;
    }
    // A copy: the handler may replace onClick or destroy the button.
    const Action action = onClick;
    if (action) {
        action();
    }
}

void Button::OnDisable() {
    pressed_ = false;
    ApplyTint();
}

void Button::ApplyTint() {
    if (targetGraphic == nullptr) {
        return;
    }
    targetGraphic->SetStateTint(!interactable_ ? disabledTint
                                : pressed_     ? pressedTint
                                               : normalTint);
}

}  // namespace cubefly
