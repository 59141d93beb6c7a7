#include "engine/render/Screenshot.h"

#include <cstring>

#include "engine/render/Gl.h"

// Private copies, so that another part of the program may carry its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace cubefly {

RgbaImage Screenshot::ReadFramebuffer(int width, int height) {
    RgbaImage image;
    if (width <= 0 || height <= 0) {
        return image;
    }
    image.width = width;
    image.height = height;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottomUp(rowBytes * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    for (int row = 0; row < height; ++row) {
        std::memcpy(&image.pixels[static_cast<size_t>(row) * rowBytes],
                    &bottomUp[static_cast<size_t>(height - 1 - row) * rowBytes], rowBytes);
    }
    // The window's alpha is not part of the picture.
    for (size_t i = 3; i < image.pixels.size(); i += 4) {
        image.pixels[i] = 255;
    }
    return image;
}

std::string Screenshot::WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        return "the frame is empty";
    }
    const int ok = stbi_write_png(path.string().c_str(), image.width, image.height, 4,
                                  image.pixels.data(), image.width * 4);
    if (ok == 0) {
        return "cannot write " + path.string() + ": " + std::strerror(errno);
    }
    return {};
}

RgbaImage Screenshot::ReadPng(const std::filesystem::path& path) {
    RgbaImage image;
    int channels = 0;
    stbi_uc* data = stbi_load(path.string().c_str(), &image.width, &image.height, &channels, 4);
    if (data == nullptr) {
        return {};
    }
    image.pixels.assign(data, data + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(data);
    return image;
}

}  // namespace cubefly
