/*
 * Repaints the listed labels, outlines and rings from the background's current colour, at start
 * and on each update. The choice is stored in dark_ first, because GetInk, GetRing and the outline
 * colour are all derived from it.
 */
#include "screens/ThemeInk.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cubefly {

bool ThemeInk::PrefersDarkInk(const Color& color) {
    // On a tie dark ink wins.
    return ContrastRatio(DarkInk, color) >= ContrastRatio(LightInk, color);
}

void ThemeInk::Apply() {
    if (background == nullptr) {
        return;
    }
    dark_ = PrefersDarkInk(background->GetColor());
    const Color ink = GetInk();
    const Color ring = GetRing();
    for (Text* text : texts) {
        text->SetColor(Color(ink.r, ink.g, ink.b, text->GetColor().a));
    }
    const Color paper = dark_ ? LightInk : DarkInk;
    for (Text* text : outlines) {
        text->SetOutline(Color(paper.r, paper.g, paper.b, text->GetOutlineColor().a),
                         text->GetOutlineWidth());
    }
    for (Image* image : rings) {
        image->SetColor(Color(ring.r, ring.g, ring.b, image->GetColor().a));
    }
}

}  // namespace cubefly
