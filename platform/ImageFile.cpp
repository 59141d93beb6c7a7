/*
 * Reads picture sizes from headers, decodes within a size limit, scales down and encodes as PNG.
 * Decode trusts no size until ReadSize has found one and it has passed the limit; only then does a
 * format decoder run, and its output must match the header. FitWithin shrinks in two passes,
 * across and then down, using the weights Spans works out for each axis. No state is kept between
 * calls.
 */
#include "platform/ImageFile.h"

#include <algorithm>
#include <climits>
#include <cmath>

// The program's one copy of stb_image_write: it only ever encodes the game's
// own pixels.
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace cubefly {

namespace {

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);
// The length is passed explicitly because the literal contains zero bytes, at which a view built
// from the pointer alone would end.
constexpr std::string_view kPngStart("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
constexpr std::string_view kJpegStart("\xFF\xD8\xFF", 3);
constexpr const char* kNoHeader = "no readable size in its header";

// Called by the PNG writer with pieces of the output; context is the vector that EncodePng passed
// in.
void AppendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// How much of source pixels [first, first + count) one target pixel covers,
// for each target pixel along one axis of a downscale.
struct Span {
    // The source pixel that weights[0] belongs to; weights[k] goes with pixel first + k.
    int first = 0;
    std::vector<float> weights;  // sum to 1
};

// Expects a targetSize above zero. Shrinking 5 pixels to 2 gives a scale of 2.5: target 0 covers 0
// to 2.5 and takes pixels 0, 1, 2 with weights 0.4, 0.4, 0.2, while target 1 takes pixels 2, 3, 4
// with 0.2, 0.4, 0.4. Pixel 2 is shared between both.
std::vector<Span> Spans(int sourceSize, int targetSize) {
    std::vector<Span> spans(static_cast<size_t>(targetSize));
    const double scale = static_cast<double>(sourceSize) / static_cast<double>(targetSize);
    for (int i = 0; i < targetSize; ++i) {
        const double start = i * scale;
        const double end = std::min(static_cast<double>(sourceSize), (i + 1) * scale);
        Span& span = spans[static_cast<size_t>(i)];
        span.first = static_cast<int>(std::floor(start));
        const int last = std::min(sourceSize - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int j = span.first; j <= last; ++j) {
            const double covered = std::min(end, j + 1.0) - std::max(start, static_cast<double>(j));
            span.weights.push_back(static_cast<float>(std::max(0.0, covered) / (end - start)));
        }
    }
    return spans;
}

// The size in a JPEG's frame header, found by walking its segments; false
// when the bytes end, or the image data starts, before one.
bool ReadJpegSize(std::string_view bytes, int& width, int& height) {
    const auto byte = [bytes](size_t at) { return static_cast<uint8_t>(bytes[at]); };
    // Skips the two-byte start marker, which the caller has already matched.
    size_t at = 2;
    while (at < bytes.size()) {
        if (byte(at) != 0xFF) {
            return false;
        }
        while (at < bytes.size() && byte(at) == 0xFF) {
            ++at;  // fill bytes
        }
        if (at >= bytes.size()) {
            return false;
        }
        const uint8_t marker = byte(at++);
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8)) {
            continue;  // markers without a length
        }
        // End of image or start of scan: no frame header can be expected past here. The last test
        // keeps the two length bytes inside the data.
        if (marker == 0xD9 || marker == 0xDA || at + 2 > bytes.size()) {
            return false;
        }
        // The length is big-endian and counts its own two bytes, so a value below 2 is invalid
        // and, at 0, would not move the walk past them.
        const size_t length = static_cast<size_t>(byte(at)) << 8 | byte(at + 1);
        if (length < 2) {
            return false;
        }
        // C4, C8 and CC lie within the range of frame markers but do not start a frame, so they
        // are skipped like other segments.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // Seven bytes are needed: length (2), sample precision (1), height (2) and width (2).
            // Height comes first.
            if (length < 7 || at + 7 > bytes.size()) {
                return false;
            }
            height = byte(at + 3) << 8 | byte(at + 4);
            width = byte(at + 5) << 8 | byte(at + 6);
            return true;
        }
        // The position still points at the length field, so adding the length lands on the next
        // marker: from 4 with length 16 to 20.
        at += length;
    }
    return false;
}

}  // namespace

bool ImageFile::ReadSize(std::string_view bytes, int& width, int& height) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) {
        return false;
    }
    // A PNG's size is its first chunk's.
    if (bytes.size() >= 24 && bytes.substr(0, kPngStart.size()) == kPngStart) {
        // Reads four bytes, highest first; the 24-byte minimum above covers the words at 16 and
        // 20.
        const auto word = [bytes](size_t at) {
            uint32_t value = 0;
            for (size_t i = 0; i < 4; ++i) {
                value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
            }
            return value;
        };
        const uint32_t w = word(16);
        const uint32_t h = word(20);
        // Larger values would not fit the int results, and a zero side is refused so that success
        // means both sides are positive.
        if (w == 0 || h == 0 || w > static_cast<uint32_t>(INT_MAX) ||
            h > static_cast<uint32_t>(INT_MAX)) {
            return false;
        }
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (bytes.substr(0, kJpegStart.size()) == kJpegStart) {
        // A frame header may hold a zero side, in which case the outputs are already written
        // though the answer is false; callers must go by the answer.
        return ReadJpegSize(bytes, width, height) && width > 0 && height > 0;
    }
    return false;
}

ImageFile::Decoded ImageFile::Decode(std::string_view bytes, int maxSide) {
    Decoded result;
    int width = 0;
    int height = 0;
    if (!ReadSize(bytes, width, height)) {
        // A known signature without a readable size is reported as damaged, anything else as not
        // an image.
        const bool looksLikeOne = bytes.substr(0, kPngSignature.size()) == kPngSignature ||
                                  bytes.substr(0, kJpegStart.size()) == kJpegStart;
        result.error = looksLikeOne ? std::string(kDamaged) + kNoHeader : kNotAnImage;
        return result;
    }
    if (width > maxSide || height > maxSide) {
        result.error = std::to_string(width) + " x " + std::to_string(height) +
                       " pixels, more than the limit of " + std::to_string(maxSide) + " x " +
                       std::to_string(maxSide);
        return result;
    }
    PixelImage image;
    // ReadSize accepts just the two formats, so whatever is not a PNG here is a JPEG.
    const std::string error = bytes.substr(0, kPngSignature.size()) == kPngSignature
                                  ? DecodePng(bytes, image)
                                  : DecodeJpeg(bytes, image);
    if (!error.empty()) {
        result.error = kDamaged + error;
        return result;
    }
    // The decoders read the same header; anything else is a damaged file.
    if (image.width != width || image.height != height ||
        image.rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        result.error = std::string(kDamaged) + "its size changed while it was read";
        return result;
    }
    result.image = std::move(image);
    return result;
}

PixelImage ImageFile::FitWithin(PixelImage image, int maxSide) {
    const int longer = std::max(image.width, image.height);
    // Pictures are never enlarged, and a limit of zero or less means no scaling.
    if (image.IsEmpty() || maxSide <= 0 || longer <= maxSide) {
        return image;
    }
    // Both sides shrink by the same factor, but neither below one pixel: 1000 x 3 fitted to 100
    // gives 100 x 1, as 0.3 would round to 0.
    const auto fitted = [&](int side) {
        return std::max(1, static_cast<int>(std::lround(static_cast<double>(side) * maxSide /
                                                        static_cast<double>(longer))));
    };
    const int width = fitted(image.width);
    const int height = fitted(image.height);
    const std::vector<Span> across = Spans(image.width, width);
    const std::vector<Span> down = Spans(image.height, height);
    const auto sourceWidth = static_cast<size_t>(image.width);

    // Averaged with premultiplied alpha, so that clear pixels lend no colour
    // to the edges; rows first, then columns.
    std::vector<float> rows(static_cast<size_t>(width) * static_cast<size_t>(image.height) * 4);
    for (size_t y = 0; y < static_cast<size_t>(image.height); ++y) {
        const uint8_t* source = image.rgba.data() + y * sourceWidth * 4;
        float* target = rows.data() + y * static_cast<size_t>(width) * 4;
        for (const Span& span : across) {
            float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const uint8_t* p = source + (static_cast<size_t>(span.first) + k) * 4;
                // Colours are summed multiplied by alpha and stay so in rows, as floats, until the
                // second pass divides the alpha out again; rounding between the passes would lose
                // precision.
                const float alpha = p[3] * span.weights[k];
                sum[0] += p[0] * alpha;
                sum[1] += p[1] * alpha;
                sum[2] += p[2] * alpha;
                sum[3] += alpha;
            }
            std::copy(sum, sum + 4, target);
            target += 4;
        }
    }
    PixelImage out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const auto rowFloats = static_cast<size_t>(width) * 4;
    uint8_t* target = out.rgba.data();
    // The spans run from top to bottom, so target simply advances through the output in row order.
    for (const Span& span : down) {
        for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
            float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            for (size_t k = 0; k < span.weights.size(); ++k) {
                const float* p =
                    rows.data() + (static_cast<size_t>(span.first) + k) * rowFloats + x * 4;
                for (size_t c = 0; c < 4; ++c) {
                    sum[c] += p[c] * span.weights[k];
                }
            }
            const float alpha = sum[3];
            for (size_t c = 0; c < 3; ++c) {
                // Dividing by the summed alpha restores the plain colour. An opaque red pixel
                // averaged equally with a clear one gives alpha 127.5 and red 255 * 127.5 / 127.5
                // = 255: half transparent, but not darkened. Where all is clear, black is stored
                // instead of dividing by zero.
                const float value = alpha > 0.0f ? sum[c] / alpha : 0.0f;
                target[c] = static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
            }
            target[3] = static_cast<uint8_t>(std::clamp(std::lround(alpha), 0L, 255L));
            target += 4;
        }
    }
    return out;
}

std::vector<uint8_t> ImageFile::EncodePng(const PixelImage& image) {
    std::vector<uint8_t> out;
    // The encoder gets a bare pointer and would read width * height * 4 bytes from it, so a
    // shorter buffer must be turned away here.
    if (image.IsEmpty() || image.rgba.size() < static_cast<size_t>(image.width) *
                                                   static_cast<size_t>(image.height) * 4) {
        return out;
    }
    if (stbi_write_png_to_func(AppendBytes, &out, image.width, image.height, 4, image.rgba.data(),
                               image.width * 4) == 0) {
        // Pieces may have been appended before the failure; dropping them keeps an empty result as
        // the sign of it.
        out.clear();
    }
    return out;
}

}  // namespace cubefly
