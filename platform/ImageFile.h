// Image files for the game's own use: PNG and JPEG bytes decoded into RGBA
// pixels, and pixels encoded as PNG bytes. Bytes from outside (downloads,
// files) are checked before anything is allocated for them: a picture whose
// header declares more than the size limit, or that is not a whole PNG or
// JPEG, is refused with a reason.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cubefly {

// Pixels in rows from the top, four bytes (red, green, blue, alpha) each.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

class ImageFile {
public:
    ImageFile() = delete;

    // The longest side accepted by default (a 4096 x 4096 picture is 64 MB in
    // memory; icons and sprites are far smaller).
    static constexpr int kMaxSide = 4096;

    struct Decoded {
        PixelImage image;
        std::string error;  // empty on success

        bool IsOk() const { return error.empty(); }
    };

    static Decoded Decode(std::string_view bytes, int maxSide = kMaxSide);

    // The width and height a PNG or JPEG header declares, without decoding;
    // false when the bytes do not start like one.
    static bool ReadSize(std::string_view bytes, int& width, int& height);

    // The image as a PNG file's bytes; empty when the image is empty.
    static std::vector<uint8_t> EncodePng(const PixelImage& image);
};

}  // namespace cubefly
