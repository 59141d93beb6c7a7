// The browser build's decoder until its host decodes pictures with the
// browser's own decoders: stb_image, for PNG and JPEG.
#include "platform/ImageFile.h"

#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS_IF_UNUSED
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace cubefly {

namespace {

// Both entry points below lead here, as stb_image tells the two formats apart by the data itself.
// An empty string means success; on failure the reason comes back and `out` is left untouched.
std::string DecodeWithStb(std::string_view bytes, PixelImage& out) {
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds; `channels` receives the file's own count
    // and is not used.
    stbi_uc* pixels =
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        return reason != nullptr ? reason : "unknown";
    }
    out.width = width;
    out.height = height;
    // A 2 by 3 picture copies 2 * 3 * 4 = 24 bytes. The copy must come before the free below.
    out.rgba.assign(pixels, pixels + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    stbi_image_free(pixels);
    return {};
}

}  // namespace

std::string ImageFile::DecodePng(std::string_view bytes, PixelImage& out) {
    return DecodeWithStb(bytes, out);
}

std::string ImageFile::DecodeJpeg(std::string_view bytes, PixelImage& out) {
    return DecodeWithStb(bytes, out);
}

}  // namespace cubefly
