/*
 * Moves whole files between disk and memory around ImageFile's coding, and reports failure through
 * the return value: an empty image from reading, a non-empty reason from writing.
 */
#include "engine/render/ImageCodec.h"

#include <fstream>
#include <sstream>

namespace cubefly {

PixelImage ImageCodec::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return ImageFile::Decode(bytes.str()).image;
}

std::string ImageCodec::WritePng(const std::filesystem::path& path, const PixelImage& image) {
    const std::vector<uint8_t> bytes = ImageFile::EncodePng(image);
    if (bytes.empty()) {
        return "the image is empty";
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so the single check below catches a failed open, write or flush.
    out.close();
    if (!out) {
        return "cannot write " + path.string();
    }
    return {};
}

}  // namespace cubefly
