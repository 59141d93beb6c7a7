/*
 * Copies the colour of the framebuffer bound for reading into an RGBA image, top row first; a size
 * that is not positive gives an empty image.
 */
#include "engine/render/Screenshot.h"

#include <cstring>

#include "engine/render/Gl.h"

namespace cubefly {

PixelImage Screenshot::ReadFramebuffer(int width, int height) {
    PixelImage image;
    if (width <= 0 || height <= 0) {
        return image;
    }
    image.width = width;
    image.height = height;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
    // Rows must be exactly rowBytes apart; an alignment of 8 would pad odd widths past the
    // buffer's end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        // GL's first row is the bottom one: at height 3, row 0 takes row 2.
        std::memcpy(&image.rgba[static_cast<size_t>(row) * rowBytes],
                    &bottomUp[static_cast<size_t>(height - 1 - row) * rowBytes], rowBytes);
    }
    // The window's alpha is not part of the picture.
    for (size_t i = 3; i < image.rgba.size(); i += 4) {
        image.rgba[i] = 255;
    }
    return image;
}

}  // namespace cubefly
