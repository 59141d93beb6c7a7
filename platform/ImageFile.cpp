#include "platform/ImageFile.h"

#include <climits>

// The program's one copy of stb_image and stb_image_write for game code.
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS_IF_UNUSED
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace cubefly {

namespace {

constexpr const char* kNotAnImage = "not a PNG or JPEG image";

void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool ImageFile::ReadSize(std::string_view bytes, int& width, int& height) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        return false;
    }
    // A PNG's size is its first chunk's; stb_image's own probe refuses very
    // large ones without saying how large they are.
    static constexpr std::string_view kPngStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    if (bytes.size() >= 24 && bytes.substr(0, kPngStart.size()) == kPngStart) {
        const auto word = [bytes](size_t at) {
            uint32_t value = 0;
            for (size_t i = 0; i < 4; ++i) {
                value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
            }
            return value;
        };
        const uint32_t w = word(16);
        const uint32_t h = word(20);
        if (w == 0 || h == 0 || w > static_cast<uint32_t>(INT_MAX) ||
            h > static_cast<uint32_t>(INT_MAX)) {
            return false;
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    int channels = 0;
    return stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                 static_cast<int>(bytes.size()), &width, &height, &channels) != 0;
}

ImageFile::Decoded ImageFile::Decode(std::string_view bytes, int maxSide) {
    Decoded result;
    int width = 0;
    int height = 0;
    if (!ReadSize(bytes, width, height)) {
        result.error = kNotAnImage;
        return result;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        result.error = std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, more than the limit of " + std::to_string(maxSide) + " x " +
                       std::to_string(maxSide);
        return result;
    }
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        result.error = std::string("damaged image: ") + (reason != nullptr ? reason : "unknown");
        return result;
    }
    result.image.width = width;
    result.image.height = height;
    result.image.rgba.assign(pixels,
                             pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return result;
}

std::vector<uint8_t> ImageFile::EncodePng(const PixelImage& image) {
    std::vector<uint8_t> out;
    if (image.IsEmpty() || image.rgba.size() < static_cast<size_t>(image.width) *
                                                   static_cast<size_t>(image.height) * 4) {
        return out;
    }
    if (stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        out.clear();
    }
    return out;
}

}  // namespace cubefly
