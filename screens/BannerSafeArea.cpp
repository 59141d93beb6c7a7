/*
 * Recomputes the node's rectangle on waking and at each update, so a changed banner height or
 * canvas scale is picked up. Without a canvas, a run context or a reserved banner, only the gap
 * remains.
 */
#include "screens/BannerSafeArea.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RunContext.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "platform/ads/AdsSdk.h"

namespace cubefly {

void BannerSafeArea::Fit() {
    float banner = 0.0f;
    const Canvas* canvas = RectLayout::FindCanvas(GetNode());
    if (reserveBanner && canvas != nullptr && GetEngine().HasContext()) {
        const AdSize size =
            GetEngine().Context().Ads().GetCurrentOrientationAnchoredAdaptiveBannerSize(
                AdSize::kFullWidth);
        const float scale = canvas->GetScaleFactor();
        if (size.height > 0 && scale > 0.0f) {
            // A 150 pixel banner at scale 1.5 takes 100 canvas units, giving an inset of 148.
            banner = static_cast<float>(size.height) / scale;
        }
    }
    inset_ = banner + SafeGap;
    UIRect& rect = GetNode().AddRect();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, -inset_};
    // Shrinking happens around the pivot, so this shift keeps the top edge in place: with pivot
    // 0.5 it is half the inset.
    rect.anchoredPosition = {0.0f, inset_ * (1.0f - rect.pivot.y)};
}

}  // namespace cubefly
