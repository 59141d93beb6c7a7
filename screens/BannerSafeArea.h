// Keeps the rectangle of its node clear of the banner ad: its bottom edge
// lies the banner's height plus a safe gap above the bottom of the canvas,
// so that nothing laid out inside it is ever under the banner or too close
// to it. The banner's height is what the ads SDK gives a banner as wide as
// the screen, in the screen's current orientation, reserved even before the
// banner has loaded, so that the layout does not jump when it shows. The node
// stretches over its parent (the panel or the popup it belongs to).
#pragma once

#include "engine/Component.h"

namespace cubefly {

class BannerSafeArea final : public Component {
public:
    // 16 dp at the reference's 3 canvas units a dp.
    static constexpr float SafeGap = 48.0f;

    // Settings of the scene: whether the run shows a banner at all.
    bool reserveBanner = true;

    // The space kept free at the bottom, in canvas units, as last laid out.
    float GetInset() const { return inset_; }

protected:
    void Awake() override { Fit(); }
    void Update() override { Fit(); }

private:
    void Fit();

    float inset_ = SafeGap;
};

}  // namespace cubefly
