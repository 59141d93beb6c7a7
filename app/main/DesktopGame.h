// The desktop host: starts the game (its services, engine and scenes), opens
// the window, and runs the frame loop on real time until the window closes. With a screenshot asked
// for, it runs on a fixed frame time instead, writes the frame shown at the asked game time as a
// PNG and ends.
#pragma once

#include "platform/desktop/DesktopOptions.h"

namespace cubefly {

class DesktopGame {
public:
    // The frame time of screenshot runs, so that a screenshot is repeatable.
    static constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

    // Returns the process exit status: 0 after a clean run, 1 when the game,
    // the window, the renderer or the screenshot failed (the reason is in the
    // log), 2 for an option the machine cannot honour (an unusable data folder).
    static int Run(const DesktopOptions& options);
};

}  // namespace cubefly
