// Image files for the game's own use: PNG and JPEG bytes decoded into RGBA
// pixels, pixels scaled down to a size, and pixels encoded as PNG bytes.
// Bytes from outside (downloads, files) are checked before anything is
// allocated for them: a picture whose header declares more than the size
// limit, that is not a whole PNG or JPEG, or whose data ends before the
// picture it declares, is refused with a reason.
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

    static constexpr const char* kNotAnImage = "not a PNG or JPEG image";
    static constexpr const char* kDamaged = "damaged image: ";

    struct Decoded {
        PixelImage image;
        std::string error;  // empty on success

        bool IsOk() const { return error.empty(); }
    };

    static Decoded Decode(std::string_view bytes, int maxSide = kMaxSide);

    // The width and height a PNG or JPEG header declares, without decoding;
    // false when the bytes do not start like one.
    static bool ReadSize(std::string_view bytes, int& width, int& height);

    // The picture scaled down (each pixel the average of the area it covers)
    // so that its longer side is maxSide; a picture that fits already comes
    // back as it is.
    static PixelImage FitWithin(PixelImage image, int maxSide);

    // The image as a PNG file's bytes; empty when the image is empty.
    static std::vector<uint8_t> EncodePng(const PixelImage& image);

private:
    // The build's decoder: libpng and libjpeg-turbo on the desktop, stb_image
    // in the browser build (whose host is to decode with the browser's own
    // decoders). Both answer the error text, empty on success.
    static std::string DecodePng(std::string_view bytes, PixelImage& out);
    static std::string DecodeJpeg(std::string_view bytes, PixelImage& out);
};

}  // namespace cubefly
