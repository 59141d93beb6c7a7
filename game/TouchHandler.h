// The full-screen receiver of pointer events behind every UI element: it
// hands presses, drags and releases to the callbacks the game installs.
#pragma once

#include "engine/Action.h"
#include "engine/input/PointerReceiver.h"

namespace cubefly {

class TouchHandler final : public PointerReceiver {
public:
    ActionT<const PointerEvent&> onDownAction;
    ActionT<const PointerEvent&> onDragAction;
    ActionT<const PointerEvent&> onUpAction;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
};

}  // namespace cubefly
