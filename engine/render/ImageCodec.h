// Picture files of the renderer's own use: screenshots written as PNG, and
// PNG or JPEG files read back (reference pictures, sprites). The coding is
// the platform's (ImageFile); this adds the files and a pixel look-up in
// screen coordinates.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/ImageFile.h"

namespace cubefly {

class ImageCodec {
public:
    ImageCodec() = delete;

    // An empty image when the file cannot be read or is no picture.
    static PixelImage ReadFile(const std::filesystem::path& path);
    // Writes the image as a PNG; on failure returns the reason.
    static std::string WritePng(const std::filesystem::path& path, const PixelImage& image);

    // The pixel at x from the left and y from the BOTTOM (screen points).
    static const uint8_t* At(const PixelImage& image, int x, int y) {
        return &image.rgba[(static_cast<size_t>(image.height - 1 - y) *
                                static_cast<size_t>(image.width) +
                            static_cast<size_t>(x)) *
                           4];
    }
};

}  // namespace cubefly
