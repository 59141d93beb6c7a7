// A UI image: a sprite (by name, from the assets) or a plain colour, tinted by
// its colour, with optional rounded corners.
#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Component.h"

namespace cubefly {

class Image final : public Component {
public:
    explicit Image(Color color = Color(1.0f), std::string sprite = {})
        : color_(color), sprite_(std::move(sprite)) {}

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    const std::string& GetSprite() const { return sprite_; }
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }
    float GetCornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius) { cornerRadius_ = radius; }

private:
    Color color_;
    std::string sprite_;
    float cornerRadius_ = 0.0f;
};

}  // namespace cubefly
