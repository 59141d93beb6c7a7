// Reading the frame that was just drawn, for the host's --screenshot and the
// screenshot tests.
#pragma once

#include "engine/render/ImageCodec.h"

namespace cubefly {

class Screenshot {
public:
    // The current framebuffer's colour (the back buffer, before it is shown),
    // opaque.
    static PixelImage ReadFramebuffer(int width, int height);
};

}  // namespace cubefly
