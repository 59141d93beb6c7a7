#include "engine/render/UiLayers.h"

#include "engine/Engine.h"
#include "engine/render/Backdrop.h"
#include "engine/ui/Image.h"

namespace cubefly {

namespace {

// A plain image (no sprite, square corners) over the whole screen. Half a
// pixel of slack covers rounding.
bool CoversScreen(const UIDrawItem& item, const glm::ivec2& screen) {
    constexpr float kSlack = 0.5f;
    return item.image != nullptr && item.image->GetSprite().empty() &&
           item.image->GetCornerRadius() <= 0.0f && item.screenArea.min.x <= kSlack &&
           item.screenArea.min.y <= kSlack &&
           item.screenArea.max.x >= static_cast<float>(screen.x) - kSlack &&
           item.screenArea.max.y >= static_cast<float>(screen.y) - kSlack;
}

}  // namespace

void UiLayers::Collect(Engine& engine) {
    behind_.clear();
    over_.clear();
    clearColor_ = Backdrop::kDefaultColor;
    const glm::ivec2 screen = engine.GetScreenSize();
    bool first = true;
    for (const Canvas* canvas : Canvas::GetEnabledCanvases(engine)) {
        scratch_.clear();
        canvas->CollectDrawList(scratch_);
        const float scale = canvas->GetScaleFactor();
        for (const UIDrawItem& item : scratch_) {
            // The very first graphic, when it covers the screen, is the
            // screen's background: it can only have been meant to lie behind.
            const bool background = first && CoversScreen(item, screen);
            first = false;
            (background || Backdrop::IsInBackdrop(*item.node) ? behind_ : over_)
                .push_back({item, scale});
        }
    }
    if (!behind_.empty() && behind_.front().draw.color.a >= 1.0f &&
        CoversScreen(behind_.front().draw, screen)) {
        clearColor_ = behind_.front().draw.color;
        behind_.erase(behind_.begin());
    }
}

}  // namespace cubefly
