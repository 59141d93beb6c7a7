// A full-screen pointer target behind every UI target: it receives the
// presses that no UI element takes. With several active, the one attached
// last receives them. A game component becomes one by deriving from it:
//
//     class TouchHandler : public PointerReceiver {
//         void OnPointerDown(const PointerEvent& event) override { ... }
//     };
#pragma once

#include "engine/input/PointerTarget.h"

namespace cubefly {

class PointerReceiver : public PointerTarget {};

}  // namespace cubefly
