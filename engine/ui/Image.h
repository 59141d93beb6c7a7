// A UI image: a sprite (by name, from the assets) or a plain colour, tinted by
// its colour, with optional rounded corners. It takes presses by default (a
// raycast target); decorative images that should let presses through turn
// that off. A button on the node (or above) tints it by its state, apart from
// its own colour; the renderer draws colour × state tint × effective alpha.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/ui/UIGraphic.h"

namespace cubefly {

class Image final : public UIGraphic {
public:
    explicit Image(Color color = Color(1.0f), std::string sprite = {})
        : UIGraphic(true), color_(color), sprite_(std::move(sprite)) {}

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    const std::string& GetSprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    // In canvas units; clamped by the renderer to half the shorter side.
    float GetCornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }

    const Color& GetStateTint() const { return stateTint_; }
    void SetStateTint(const Color& tint) { stateTint_ = tint; }

private:
    Color color_;
    std::string sprite_;
    float cornerRadius_ = 0.0f;
    Color stateTint_{1.0f};
};

}  // namespace cubefly
