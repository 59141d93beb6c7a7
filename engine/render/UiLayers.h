// What the 2D pass draws in a frame, read from the enabled canvases in their
// drawing order: the graphics behind the block (the backdrop, and the very
// first graphic of all when it is a plain image covering its canvas: the
// theme's background), the rest over it, each with the scale of its canvas;
// and the colour the screen is cleared with: that of the background when it
// is opaque (it is then not drawn, and the clear fills the bars of a
// letterboxed canvas with it too), else the default.
#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/ui/Canvas.h"

namespace cubefly {

class Engine;

struct UiItem {
    UIDrawItem draw;
    float canvasScale = 1.0f;  // screen pixels per canvas unit
};

class UiLayers {
public:
    void Collect(Engine& engine);

    const Color& ClearColor() const { return clearColor_; }
    const std::vector<UiItem>& Behind() const { return behind_; }
    const std::vector<UiItem>& Over() const { return over_; }

private:
    std::vector<UIDrawItem> scratch_;
    std::vector<UiItem> behind_;
    std::vector<UiItem> over_;
    Color clearColor_{0.0f};
};

}  // namespace cubefly
