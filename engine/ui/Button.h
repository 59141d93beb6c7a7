// A push button: runs onClick when a press that went down on it comes up
// over it again (a press that slides off and is released elsewhere does
// nothing). A button that is not interactable still takes presses (it is
// there to see) but does nothing with them; a disabled component takes none
// and lets them through. The button tints its target graphic by its state:
// normal, pressed while held, disabled while not interactable. Inside a
// target that takes drags (a scrolling list), a press that is dragged moves
// that target and clicks nothing.
#pragma once

#include <string_view>

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/Weak.h"
#include "engine/input/PointerTarget.h"

namespace cubefly {

class Engine;
class Image;
class Node;

class Button final : public PointerTarget {
public:
    Action onClick;
    // The image that shows the state (usually the one on the button's node);
    // may be null.
    Image* targetGraphic = nullptr;
    Color normalTint{1.0f};
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledTint{0.78f, 0.78f, 0.78f, 0.5f};

    explicit Button(Action action = {}) : onClick(std::move(action)) {}

    // The first active node named `name` that carries a button, searched depth
    // first through the active scene, then the persistent one; null if none.
    // Scripted players (tests, tools) press buttons by name through it.
    static Node* FindActive(Engine& engine, std::string_view name);

    bool IsInteractable() const { return interactable_; }
    void SetInteractable(bool interactable);
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

protected:
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

private:
    void ApplyTint();
    PointerTarget* FindDragReceiver() const;

    bool interactable_ = true;
    bool pressed_ = false;
    bool dragged_ = false;  // this press went to the drag receiver
    Weak<PointerTarget> dragReceiver_;
};

}  // namespace cubefly
