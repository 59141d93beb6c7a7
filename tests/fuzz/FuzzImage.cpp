// Picture bytes from outside (a downloaded icon, a local copy of one): any
// bytes. Decoding never crashes: it gives a picture within the size limit,
// with all its pixels, or a reason. A small picture it gives survives a trip
// through the PNG writer and back unchanged, and scaled to fit a side (as an
// icon is kept at the size it is shown at) it has that longer side, or stays
// as it is when it fits already.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/ImageFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
// Larger pictures are decoded but not written again: a PNG round trip of a
// 4096 x 4096 picture takes seconds.
constexpr int kRoundTripSide = 256;
constexpr size_t kFitSides = 64;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cubefly::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cubefly;
    const std::string_view bytes = fuzz::Bytes(data, size);
    int width = 0;
    int height = 0;
    const bool sized = ImageFile::ReadSize(bytes, width, height);

    const ImageFile::Decoded decoded = ImageFile::Decode(bytes);
    if (!decoded.IsOk()) {
        CUBEFLY_FUZZ_CHECK(decoded.image.rgba.empty());
        return 0;
    }
    const PixelImage& image = decoded.image;
    CUBEFLY_FUZZ_CHECK(sized && image.width == width && image.height == height);
    CUBEFLY_FUZZ_CHECK(image.width > 0 && image.height > 0);
    CUBEFLY_FUZZ_CHECK(image.width <= ImageFile::kMaxSide && image.height <= ImageFile::kMaxSide);
    CUBEFLY_FUZZ_CHECK(image.rgba.size() ==
                       static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);

    if (image.width <= kRoundTripSide && image.height <= kRoundTripSide) {
        const std::vector<uint8_t> png = ImageFile::EncodePng(image);
        CUBEFLY_FUZZ_CHECK(!png.empty());
        const ImageFile::Decoded again = ImageFile::Decode(
            std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
        CUBEFLY_FUZZ_CHECK(again.IsOk());
        CUBEFLY_FUZZ_CHECK(again.image.width == image.width && again.image.height == image.height);
        CUBEFLY_FUZZ_CHECK(again.image.rgba == image.rgba);

        // A side from 1 to 64 taken from the input, so that both shrinking and
        // keeping are met.
        const int side = 1 + static_cast<int>(size % kFitSides);
        const PixelImage fitted = ImageFile::FitWithin(image, side);
        if (std::max(image.width, image.height) <= side) {
            CUBEFLY_FUZZ_CHECK(fitted.width == image.width && fitted.height == image.height);
            CUBEFLY_FUZZ_CHECK(fitted.rgba == image.rgba);
        } else {
            CUBEFLY_FUZZ_CHECK(std::max(fitted.width, fitted.height) == side);
            CUBEFLY_FUZZ_CHECK(fitted.width >= 1 && fitted.width <= image.width);
            CUBEFLY_FUZZ_CHECK(fitted.height >= 1 && fitted.height <= image.height);
            CUBEFLY_FUZZ_CHECK(fitted.rgba.size() == static_cast<size_t>(fitted.width) *
                                                         static_cast<size_t>(fitted.height) * 4);
        }
    }
    return 0;
}
