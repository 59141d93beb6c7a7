/*
 * Recomputes the label's and the card's heights on Awake and on each Update, so a changed text or
 * parent size is picked up without a call from outside.
 */
#include "screens/FitToText.h"

#include <algorithm>
#include <limits>

#include "engine/Node.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace cubefly {

void FitToText::Fit() {
    if (text == nullptr || text->GetFont() == nullptr) {
        return;
    }
    Node& card = GetNode();
    UIRect& cardRect = card.AddRect();
    UIRect& textRect = text->GetNode().AddRect();
    // The room the parent leaves, and the lines at the label's own size.
    float room = std::numeric_limits<float>::max();
    if (card.GetParent() != nullptr) {
        if (const auto parent = RectLayout::Compute(*card.GetParent())) {
            room = parent->LocalSize().y - 2.0f * parentMargin;
        }
    }
    const glm::vec4 padding = text->GetPadding();
    // Padding x and y are the horizontal margins, z and w the vertical ones.
    const float width = textRect.sizeDelta.x - padding.x - padding.y;
    const TextLayout layout = text->GetFont()->Layout(text->GetText(), text->GetFontSize(),
                                                      text->GetWrap() ? width : 0.0f);
    const float wanted = std::max(minTextHeight, layout.Height() + padding.z + padding.w);
    // With 800 of room, 300 fixed and 600 wanted, the label gets 500; minTextHeight wins even when
    // the room is smaller.
    const float textHeight = std::max(minTextHeight, std::min(wanted, room - fixedHeight));
    textRect.sizeDelta.y = textHeight;
    cardRect.sizeDelta.y = fixedHeight + textHeight;
}

}  // namespace cubefly
