/*
 * Turns pointer events into a press tint and a click, and passes drags on to an ancestor that
 * takes them, so a list still scrolls when the finger lands on a button in it. OnPointerDown picks
 * the receiver for the whole gesture; OnBeginDrag gives up the press in its favour, and the later
 * drag calls go to it. ApplyTint works the tint out from interactable_ and pressed_, so it has to
 * follow a change to either.
 */
#include "engine/ui/Button.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/Image.h"

namespace cubefly {

namespace {

// Depth first, parent before children, so the first match in that order wins when names repeat. An
// inactive node ends the search of its whole branch.
Node* FindActiveIn(Node& node, std::string_view name) {
    if (!node.IsActiveInHierarchy()) {
        return nullptr;
    }
    if (node.GetName() == name && node.GetComponent<Button>() != nullptr) {
        return &node;
    }
    for (size_t i = 0; i < node.GetChildCount(); ++i) {
        if (Node* found = FindActiveIn(*node.GetChild(i), name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Node* Button::FindActive(Engine& engine, std::string_view name) {
    // On equal names the active scene wins over the persistent one.
    for (Scene* scene : {&engine.GetActiveScene(), &engine.GetPersistentScene()}) {
        for (size_t i = 0; i < scene->GetRootCount(); ++i) {
            if (Node* found = FindActiveIn(*scene->GetRoot(i), name)) {
                return found;
            }
        }
    }
    return nullptr;
}

void Button::SetInteractable(bool interactable) {
    interactable_ = interactable;
    if (!interactable_) {
        pressed_ = false;
    }
    ApplyTint();
}

PointerTarget* Button::FindDragReceiver() const {
    // The nearest ancestor wins. Whether the receiver is enabled is left to the callers, since
    // that can change during the gesture.
    for (const Node* at = GetNode().GetParent(); at != nullptr; at = at->GetParent()) {
        for (size_t i = 0; i < at->GetComponentCount(); ++i) {
            auto* target = dynamic_cast<PointerTarget*>(at->GetComponentAt(i));
            if (target != nullptr && !target->IsDestroyed() && target->TakesDrags()) {
                return target;
            }
        }
    }
    return nullptr;
}

void Button::OnPointerDown(const PointerEvent& event) {
    dragged_ = false;
    dragReceiver_ = FindDragReceiver();
    // Comes before the interactable_ test, so a disabled button still lets the list be dragged.
    if (PointerTarget* receiver = dragReceiver_.Get(); receiver && receiver->IsActiveAndEnabled()) {
        receiver->OnPointerDown(event);  // a moving list stops under the finger
    }
    if (interactable_) {
        pressed_ = true;
        ApplyTint();
    }
}

void Button::OnBeginDrag(const PointerEvent& event) {
    PointerTarget* receiver = dragReceiver_.Get();
    if (receiver == nullptr || !receiver->IsActiveAndEnabled()) {
        return;
    }
    dragged_ = true;
    pressed_ = false;
    ApplyTint();
    receiver->OnBeginDrag(event);
}

void Button::OnDrag(const PointerEvent& event) {
    if (PointerTarget* receiver = dragReceiver_.Get();
        dragged_ && receiver != nullptr && receiver->IsActiveAndEnabled()) {
        receiver->OnDrag(event);
    }
}

void Button::OnEndDrag(const PointerEvent& event) {
    if (PointerTarget* receiver = dragReceiver_.Get();
        dragged_ && receiver != nullptr && receiver->IsActiveAndEnabled()) {
        receiver->OnEndDrag(event);
    }
    dragged_ = false;
}

void Button::OnPointerUp(const PointerEvent& event) {
    (void)event;
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEvent& event) {
    (void)event;
    // OnEndDrag clears dragged_, so a click after a drag is held back only if it arrives before
    // OnEndDrag.
    if (!interactable_ || dragged_) {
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
