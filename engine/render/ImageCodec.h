// RGBA images in memory, and their PNG (and JPEG) files: screenshots are
// written with it, sprites and reference images read.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace cubefly {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // rows from the top, four bytes a pixel

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // The pixel at x from the left and y from the BOTTOM (screen points).
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                        static_cast<size_t>(x)) *
                       4];
    }
};

class ImageCodec {
public:
    // Decodes a PNG or JPEG file's bytes; empty when they are not one.
    static RgbaImage Decode(std::string_view bytes);
    static RgbaImage ReadFile(const std::filesystem::path& path);
    // Writes the image as a PNG; on failure returns the reason.
    static std::string WritePng(const std::filesystem::path& path, const RgbaImage& image);
};

}  // namespace cubefly
