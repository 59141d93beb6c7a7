#include "engine/render/UiLayers.h"

#include "engine/Engine.h"
#include "engine/render/Backdrop.h"
#include "engine/ui/Image.h"

namespace cubefly {

namespace {

// A plain image that paints the whole screen opaque: the screen's clear
// colour can stand for it. Half a pixel of slack covers rounding.
bool PaintsWholeScreen(const UIDrawItem& item, const glm::ivec2& screen) {
    constexpr float kSlack = 0.5f;
    return item.image != nullptr && item.image->GetSprite().empty() && item.color.a >= 1.0f &&
           item.screenArea.min.x <= kSlack && item.screenArea.min.y <= kSlack &&
           item.screenArea.max.x >= static_cast<float>(screen.x) - kSlack &&
           item.screenArea.max.y >= static_cast<float>(screen.y) - kSlack;
}

}  // namespace

void UiLayers::Collect(Engine& engine) {
    behind_.clear();
    over_.clear();
    clearColor_ = Backdrop::kDefaultColor;
    for (const Canvas* canvas : Canvas::GetEnabledCanvases(engine)) {
        scratch_.clear();
        canvas->CollectDrawList(scratch_);
        const float scale = canvas->GetScaleFactor();
        for (const UIDrawItem& item : scratch_) {
            (Backdrop::IsInBackdrop(*item.node) ? behind_ : over_).push_back({item, scale});
        }
    }
    if (!behind_.empty() && PaintsWholeScreen(behind_.front().draw, engine.GetScreenSize())) {
        clearColor_ = behind_.front().draw.color;
        behind_.erase(behind_.begin());
    }
}

}  // namespace cubefly
