// Timing shared by every popup effect.
#pragma once

namespace cubefly {

struct UIConstants {
    static constexpr float SHOW_DURATION = 0.3f;
    static constexpr float HIDE_DURATION = 0.3f;
};

}  // namespace cubefly
