/*
 * Passes each pointer event straight to its callback; an event whose callback is not installed is
 * dropped.
 */
#include "game/TouchHandler.h"

namespace cubefly {

void TouchHandler::OnPointerDown(const PointerEvent& event) {
    if (onDownAction) {
        onDownAction(event);
    }
}

void TouchHandler::OnDrag(const PointerEvent& event) {
    if (onDragAction) {
        onDragAction(event);
    }
}

void TouchHandler::OnPointerUp(const PointerEvent& event) {
    if (onUpAction) {
        onUpAction(event);
    }
}

}  // namespace cubefly
