#include "engine/render/ImageCodec.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

// Private copies, so that another part of the program may carry its own.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb/stb_image.h>

namespace cubefly {

RgbaImage ImageCodec::Decode(std::string_view bytes) {
    RgbaImage image;
    int channels = 0;
    stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &image.width,
                                          &image.height, &channels, 4);
    if (data == nullptr) {
        return {};
    }
    image.pixels.assign(
        data, data + static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
    stbi_image_free(data);
    return image;
}

RgbaImage ImageCodec::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Decode(bytes.str());
}

std::string ImageCodec::WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    if (image.IsEmpty()) {
        return "the image is empty";
    }
    errno = 0;
    const int ok = stbi_write_png(path.string().c_str(), image.width, image.height, 4,
                                  image.pixels.data(), image.width * 4);
    if (ok == 0) {
        return "cannot write " + path.string() +
               (errno != 0 ? std::string(": ") + std::strerror(errno) : std::string());
    }
    return {};
}

}  // namespace cubefly
