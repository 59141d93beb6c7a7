/*
 * Measures contrast by linearising channels and weighting them into luminances; alpha is ignored
 * there, so translucent colours must go through Composite first.
 */
#include "engine/Color.h"

#include <algorithm>
#include <cmath>

namespace cubefly {

namespace {

float Linear(float channel) {
    const float c = std::clamp(channel, 0.0f, 1.0f);
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

float RelativeLuminance(const Color& color) {
    return 0.2126f * Linear(color.r) + 0.7152f * Linear(color.g) + 0.0722f * Linear(color.b);
}

float ContrastRatio(const Color& a, const Color& b) {
    const float la = RelativeLuminance(a);
    const float lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

// Mixes the sRGB values as stored, not linear light: white at alpha 0.5 over black gives 0.5 per
// channel.
Color Composite(const Color& over, const Color& under) {
    const float a = std::clamp(over.a, 0.0f, 1.0f);
    return {over.r * a + under.r * (1.0f - a), over.g * a + under.g * (1.0f - a),
            over.b * a + under.b * (1.0f - a), 1.0f};
}

}  // namespace cubefly
