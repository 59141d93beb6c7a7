#include "engine/render/UiLayers.h"

#include "engine/Engine.h"
#include "engine/render/Backdrop.h"
#include "engine/ui/Image.h"

namespace cubefly {

namespace {

// A plain image (no sprite, square corners) over the whole of its canvas (the
// screen, or the column of a letterboxed canvas, whose bars then show the
// same colour). Half a pixel of slack covers rounding.
bool CoversCanvas(const UIDrawItem& item, const UIRectArea& canvas) {
    constexpr float kSlack = 0.5f;
    return item.image != nullptr && item.image->GetSprite().empty() &&
           item.image->GetCornerRadius() <= 0.0f &&
           item.screenArea.min.x <= canvas.min.x + kSlack &&
           item.screenArea.min.y <= canvas.min.y + kSlack &&
           item.screenArea.max.x >= canvas.max.x - kSlack &&
           item.screenArea.max.y >= canvas.max.y - kSlack;
}

}  // namespace

void UiLayers::Collect(Engine& engine) {
    behind_.clear();
    over_.clear();
    clearColor_ = Backdrop::kDefaultColor;
    bool first = true;
    bool firstIsBackground = false;
    for (const Canvas* canvas : Canvas::GetEnabledCanvases(engine)) {
        scratch_.clear();
        canvas->CollectDrawList(scratch_);
        const float scale = canvas->GetScaleFactor();
        const UIRectArea area = canvas->GetArea();
        const UIRectArea onScreen{area.min * scale, area.max * scale};
        for (const UIDrawItem& item : scratch_) {
            // The very first graphic, when it covers its canvas, is the
            // screen's background: it can only have been meant to lie behind.
            const bool background = first && CoversCanvas(item, onScreen);
            firstIsBackground = firstIsBackground || background;
            first = false;
            (background || Backdrop::IsInBackdrop(*item.node) ? behind_ : over_)
                .push_back({item, scale});
        }
    }
    if (firstIsBackground && behind_.front().draw.color.a >= 1.0f) {
        clearColor_ = behind_.front().draw.color;
        behind_.erase(behind_.begin());
    }
}

}  // namespace cubefly
