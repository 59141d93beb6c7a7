// Marks a canvas as the backdrop: the renderer draws it behind the block
// instead of over it. The theme's full-screen background image lives on such
// a canvas; when its first element is a plain opaque full-screen image, the
// renderer clears the screen with that colour instead of drawing it.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"

namespace cubefly {

class Engine;

class Backdrop final : public Component {
public:
    // The screen's clear colour when no scene has a backdrop.
    static constexpr Color kDefaultColor{0.80f, 0.85f, 0.91f, 1.0f};

    // The colour the screen is cleared with: that of the first shown image
    // directly under the first enabled backdrop (opaque), else the default.
    static Color FindClearColor(Engine& engine);
};

}  // namespace cubefly
