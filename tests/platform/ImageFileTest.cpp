/*
 * Checks decoding from bytes in memory to RGBA pixels, for pictures that must be refused and for
 * whole ones. Damaged input comes from prepared files or from cutting good icons short. A refusal
 * must give a reason and no pixels, while a success is judged by its size and its first pixel.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/ImageFile.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

namespace fs = std::filesystem;

const fs::path kPictures = fs::path(CUBEFLY_SOURCE_DIR) / "tests/platform/images";
const fs::path kIcons =
    fs::path(CUBEFLY_SOURCE_DIR) / "assets/crosspromotion/cross-promotion/android/icons";

// Keeps the leading share of the bytes, rounded down, so the cut follows the file's size and not a
// fixed offset.
std::string Cut(const fs::path& path, double share) {
    const std::string bytes = test::ReadFile(path);
    return bytes.substr(0, static_cast<size_t>(static_cast<double>(bytes.size()) * share));
}

TEST(ImageFileTest, HostileOrCutShortPicturesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string bytes;
        std::string error;     // how the reason starts
        std::string mentions;  // and what it says besides
    };
    // Bytes that are no picture at all get another reason than a picture that is damaged. An empty
    // last field demands nothing more, since an empty string is found in every text.
    const Case cases[] = {
        {"a Huffman table of more codes than it holds",
         test::ReadFile(kPictures / "huffman-overflow.jpg"), ImageFile::kDamaged, ""},
        {"a PNG whose data chunk is empty", test::ReadFile(kPictures / "empty-idat.png"),
         ImageFile::kDamaged, ""},
        {"a JPEG declaring 4096 x 4096 without any image data",
         test::ReadFile(kPictures / "no-scan-4096.jpg"), ImageFile::kDamaged, ""},
        {"a JPEG cut short", Cut(kIcons / "marble-loop.jpg", 0.6), ImageFile::kDamaged,
         "Premature end"},
        {"a JPEG cut in its headers", Cut(kIcons / "marble-loop.jpg", 0.02), ImageFile::kDamaged,
         ""},
        {"a PNG cut short", Cut(kIcons / "hex-garden.png", 0.6), ImageFile::kDamaged, ""},
        {"text", "<html>not a picture</html>", ImageFile::kNotAnImage, ""},
        {"nothing", "", ImageFile::kNotAnImage, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ImageFile::Decoded decoded = ImageFile::Decode(c.bytes);
        // A partly decoded picture must not be handed out, so both the size and the pixel buffer
        // are checked.
        EXPECT_TRUE(decoded.image.IsEmpty());
        EXPECT_TRUE(decoded.image.rgba.empty());
        EXPECT_TRUE(decoded.error.starts_with(c.error)) << decoded.error;
        EXPECT_NE(decoded.error.find(c.mentions), std::string::npos) << decoded.error;
    }
}

TEST(ImageFileTest, WholePicturesOfEveryKindDecodeToRgba) {
    struct Case {
        const char* file;
        int side;
        uint8_t rgba[4];  // the top left pixel, give or take a JPEG's rounding
    };
    // CMYK, gray and palette pictures must all come out as four channels, with gray repeated in
    // three of them and alpha at 255.
    const Case cases[] = {
        {"red-cmyk.jpg", 16, {255, 0, 0, 255}},
        {"gray.jpg", 16, {128, 128, 128, 255}},
        {"blue-palette.png", 16, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const ImageFile::Decoded decoded = ImageFile::Decode(test::ReadFile(kPictures / c.file));
        ASSERT_TRUE(decoded.IsOk()) << decoded.error;
        EXPECT_EQ(decoded.image.width, c.side);
        EXPECT_EQ(decoded.image.height, c.side);
        for (size_t k = 0; k < 4; ++k) {
            // Three steps of tolerance are too few to hide swapped channels or inverted CMYK.
            EXPECT_NEAR(decoded.image.rgba[k], c.rgba[k], 3) << k;
        }
    }
    for (const char* icon : {"marble-loop.jpg", "hex-garden.png"}) {
        const ImageFile::Decoded decoded = ImageFile::Decode(test::ReadFile(kIcons / icon));
        ASSERT_TRUE(decoded.IsOk()) << icon << ": " << decoded.error;
        EXPECT_EQ(decoded.image.width, 256);
        // The rows are packed without padding: 256 * 256 * 4 = 262144 bytes.
        EXPECT_EQ(decoded.image.rgba.size(), 256u * 256u * 4u);
    }
}

}  // namespace
}  // namespace cubefly
