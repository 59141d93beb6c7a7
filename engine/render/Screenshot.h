// Reading the frame that was just drawn and saving it as a PNG, for the
// host's --screenshot and the screenshot tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace cubefly {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // rows from the top, four bytes a pixel

    // The pixel at x from the left and y from the BOTTOM (screen points).
    const uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
    }
};

class Screenshot {
public:
    // The current framebuffer's colour (the back buffer, before it is shown).
    static RgbaImage ReadFramebuffer(int width, int height);
    // Writes the image as a PNG; on failure returns the reason.
    static std::string WritePng(const std::filesystem::path& path, const RgbaImage& image);
    // Reads a PNG back (tests compare against it); empty on failure.
    static RgbaImage ReadPng(const std::filesystem::path& path);
};

}  // namespace cubefly
