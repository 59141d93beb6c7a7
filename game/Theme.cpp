/*
 * Picks a random background colour and darkens it slightly, with opaque black for an empty list.
 */
#include "game/Theme.h"

#include "platform/Random.h"

namespace cubefly {

namespace {
constexpr float kBackgroundShade = 0.95f;
}

Color Theme::RandomBackgroundColor() const {
    if (backgroundColors.empty()) {
        return Color(0.0f, 0.0f, 0.0f, 1.0f);
    }
    const int pick = Random::Range(0, static_cast<int>(backgroundColors.size()));
    Color color = backgroundColors[static_cast<size_t>(pick)] * kBackgroundShade;
    // The shade scaled alpha too, so this has to come after it.
    color.a = 1.0f;
    return color;
}

}  // namespace cubefly
