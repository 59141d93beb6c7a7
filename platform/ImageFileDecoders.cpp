// The desktop's decoders: libpng and libjpeg-turbo, both fuzzed upstream and
// clean under the sanitizers for hostile input. A JPEG that its decoder
// finds cut short (it would fill the missing rows with grey) is refused.
#include <png.h>

#include <csetjmp>
#include <cstdio>  // before the JPEG headers, which use FILE and size_t

#include "platform/ImageFile.h"

// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

namespace cubefly {

namespace {

constexpr const char* kJpegUnreadable = "unknown JPEG error";

// libjpeg reports errors through a function that must not return: it jumps
// back to the setjmp of the step that failed. The steps below keep only plain
// data between the two, so that no destructor is skipped.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool cutShort;
};

void OnJpegError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, errors->message);
    std::longjmp(errors->jump, 1);
}

void OnJpegMessage(j_common_ptr info, int level) {
    if (level >= 0) {
        return;  // trace messages
    }
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    const int code = info->err->msg_code;
    // The data ended before the picture did: the rest would be invented.
    if (!errors->cutShort && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
        errors->cutShort = true;
        (*info->err->format_message)(info, errors->message);
    }
    info->err->num_warnings++;
}

struct Jpeg {
    jpeg_decompress_struct info{};
    JpegErrors errors{};

    Jpeg() {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = OnJpegError;
        errors.manager.emit_message = OnJpegMessage;
    }
    // Safe on a decompressor that failed to be made (it has no memory then).
    ~Jpeg() { jpeg_destroy_decompress(&info); }
    Jpeg(const Jpeg&) = delete;
    Jpeg& operator=(const Jpeg&) = delete;

    std::string Error() const {
        return errors.message[0] != '\0' ? errors.message : kJpegUnreadable;
    }
};

bool ReadHeader(Jpeg& jpeg, const unsigned char* data, unsigned long size) {
    if (setjmp(jpeg.errors.jump) != 0) {
        return false;
    }
    jpeg_create_decompress(&jpeg.info);
    jpeg_mem_src(&jpeg.info, data, size);
    jpeg_read_header(&jpeg.info, TRUE);
    return true;
}

bool ReadRows(Jpeg& jpeg, unsigned char* pixels, size_t stride) {
    if (setjmp(jpeg.errors.jump) != 0) {
        return false;
    }
    jpeg_start_decompress(&jpeg.info);
    while (jpeg.info.output_scanline < jpeg.info.output_height) {
        JSAMPROW row = pixels + static_cast<size_t>(jpeg.info.output_scanline) * stride;
        jpeg_read_scanlines(&jpeg.info, &row, 1);
    }
    jpeg_finish_decompress(&jpeg.info);
    return true;
}

// CMYK pictures (from print software) as RGB; Adobe's store the inks inverted.
void CmykToRgba(std::vector<uint8_t>& pixels, bool inverted) {
    for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const int k = inverted ? pixels[i + 3] : 255 - pixels[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            const int ink = inverted ? pixels[i + c] : 255 - pixels[i + c];
            pixels[i + c] = static_cast<uint8_t>(ink * k / 255);
        }
        pixels[i + 3] = 255;
    }
}

}  // namespace

std::string ImageFile::DecodeJpeg(std::string_view bytes, PixelImage& out) {
    Jpeg jpeg;
    if (!ReadHeader(jpeg, reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<unsigned long>(bytes.size()))) {
        return jpeg.Error();
    }
    const bool cmyk =
        jpeg.info.jpeg_color_space == JCS_CMYK || jpeg.info.jpeg_color_space == JCS_YCCK;
    jpeg.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    const size_t width = jpeg.info.image_width;
    const size_t height = jpeg.info.image_height;
    std::vector<uint8_t> pixels(width * height * 4);
    if (!ReadRows(jpeg, pixels.data(), width * 4)) {
        return jpeg.Error();
    }
    if (jpeg.errors.cutShort) {
        return jpeg.Error();
    }
    if (jpeg.info.output_width != width || jpeg.info.output_height != height ||
        jpeg.info.output_components != 4) {
        return "unexpected JPEG output";
    }
    if (cmyk) {
        CmykToRgba(pixels, jpeg.info.saw_Adobe_marker != 0);
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.rgba = std::move(pixels);
    return {};
}

std::string ImageFile::DecodePng(std::string_view bytes, PixelImage& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        const std::string error = image.message;
        png_image_free(&image);
        return error;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    // libpng fails the read when the data ends before the last row.
    if (png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) == 0) {
        const std::string error = image.message;
        png_image_free(&image);
        return error;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgba = std::move(pixels);
    png_image_free(&image);
    return {};
}

}  // namespace cubefly
