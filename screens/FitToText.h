// Grows a card with the text it holds: the card's height is its fixed parts
// (padding, title, buttons) plus the height of its label's wrapped lines, up
// to what its parent leaves free; past that the label shrinks to fit (it
// needs a smallest size for that). The label is laid out at the card's width
// less the label's own margins, and keeps its place from the card's top.
#pragma once

#include "engine/Component.h"

namespace cubefly {

class Text;

class FitToText final : public Component {
public:
    // Settings of the scene.
    Text* text = nullptr;
    float fixedHeight = 0.0f;    // everything on the card but the label
    float minTextHeight = 0.0f;  // the label's height for a short text
    float parentMargin = 48.0f;  // kept free above and below the card

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();
};

}  // namespace cubefly
