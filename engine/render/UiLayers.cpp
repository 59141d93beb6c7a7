#include "engine/render/UiLayers.h"

#include <algorithm>
#include <cstddef>

#include "engine/Engine.h"
#include "engine/render/Backdrop.h"
#include "engine/ui/Image.h"

namespace cubefly {

namespace {

// A plain image (no sprite, square corners) over the whole of an area (the
// screen, or the column of a letterboxed canvas, whose bars then show the
// same colour). Half a pixel of slack covers rounding.
bool Covers(const UIDrawItem& item, const UIRectArea& area) {
    constexpr float kSlack = 0.5f;
    const UIRectArea shown = item.VisibleScreenArea();
    return item.image != nullptr && item.image->GetSprite().empty() &&
           item.image->GetCornerRadius() <= 0.0f && shown.min.x <= area.min.x + kSlack &&
           shown.min.y <= area.min.y + kSlack && shown.max.x >= area.max.x - kSlack &&
           shown.max.y >= area.max.y - kSlack;
}

}  // namespace

bool UiLayers::CoversScreen(const UIDrawItem& item) const {
    return Covers(item, UIRectArea{glm::vec2(0.0f), glm::vec2(screen_)});
}

void UiLayers::Collect(Engine& engine) {
    behind_.clear();
    over_.clear();
    clearColor_ = Backdrop::kDefaultColor;
    screen_ = engine.GetScreenSize();
    bool first = true;
    bool firstIsBackground = false;
    Canvas::GetEnabledCanvases(engine, canvases_);
    for (const Canvas* canvas : canvases_) {
        scratch_.clear();
        canvas->CollectDrawList(scratch_);
        const float scale = canvas->GetScaleFactor();
        const UIRectArea area = canvas->GetArea();
        const UIRectArea onScreen{area.min * scale, area.max * scale};
        for (const UIDrawItem& item : scratch_) {
            // The very first graphic, when it covers its canvas, is the
            // screen's background: it can only have been meant to lie behind.
            const bool background = first && Covers(item, onScreen);
            firstIsBackground = firstIsBackground || background;
            first = false;
            (background || Backdrop::IsInBackdrop(*item.node) ? behind_ : over_)
                .push_back({item, scale});
        }
    }
    // The last opaque cover of a layer hides what was drawn before it. The
    // background counts as a cover although it may fill only its canvas: the
    // clear then paints the bars of a letterboxed canvas in its colour too.
    const auto lastOpaqueCover = [this](const std::vector<UiItem>& items, bool firstCovers) {
        for (size_t i = items.size(); i > 0; --i) {
            const UIDrawItem& item = items[i - 1].draw;
            if (item.color.a >= 1.0f && (CoversScreen(item) || (i == 1 && firstCovers))) {
                return i;
            }
        }
        return size_t{0};
    };
    hidesBlock_ = false;
    if (const size_t over = lastOpaqueCover(over_, false); over > 0) {
        clearColor_ = over_[over - 1].draw.color;
        over_.erase(over_.begin(), over_.begin() + static_cast<std::ptrdiff_t>(over));
        behind_.clear();
        hidesBlock_ = true;
    } else if (const size_t behind = lastOpaqueCover(behind_, firstIsBackground); behind > 0) {
        clearColor_ = behind_[behind - 1].draw.color;
        behind_.erase(behind_.begin(), behind_.begin() + static_cast<std::ptrdiff_t>(behind));
    }
}

void UiLayers::FoldCovers(bool blockDrawn) {
    const auto fold = [this](std::vector<UiItem>& items) {
        size_t folded = 0;
        while (folded < items.size() && CoversScreen(items[folded].draw)) {
            const Color& color = items[folded].draw.color;
            const float a = std::clamp(color.a, 0.0f, 1.0f);
            for (int c = 0; c < 3; ++c) {
                clearColor_[c] = clearColor_[c] * (1.0f - a) + color[c] * a;
            }
            ++folded;
        }
        items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(folded));
    };
    fold(behind_);
    if (behind_.empty() && !blockDrawn) {
        fold(over_);
    }
}

}  // namespace cubefly
