// What the 2D pass draws in a frame, read from the enabled canvases in their
// drawing order: the graphics behind the block (the backdrop, and the very
// first graphic of all when it is a plain image covering its canvas: the
// theme's background), the rest over it, each with the scale of its canvas;
// and the colour the screen is cleared with: that of the first graphic
// behind when it is opaque (it is then not drawn, and the clear fills the bars
// of a letterboxed canvas with it too), else the default. Full-screen layers
// cost a software rasteriser a whole screen of blending each, so none is drawn
// where the clear colour can stand for it: the last opaque plain image
// covering the screen becomes the clear colour and hides everything drawn
// before it (the block too), and translucent ones with only the clear colour
// under them are mixed into it.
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
    // Mixes the translucent plain images covering the screen that lie on
    // nothing but the clear colour into it: those first behind the block,
    // and, when nothing is behind and the block draws nothing, those first
    // over it.
    void FoldCovers(bool blockDrawn);

    // An opaque image over the block covers the whole screen.
    bool HidesBlock() const { return hidesBlock_; }
    const Color& ClearColor() const { return clearColor_; }
    const std::vector<UiItem>& Behind() const { return behind_; }
    const std::vector<UiItem>& Over() const { return over_; }

private:
    bool CoversScreen(const UIDrawItem& item) const;

    std::vector<Canvas*> canvases_;
    std::vector<UIDrawItem> scratch_;
    std::vector<UiItem> behind_;
    std::vector<UiItem> over_;
    Color clearColor_{0.0f};
    glm::ivec2 screen_{0};
    bool hidesBlock_ = false;
};

}  // namespace cubefly
