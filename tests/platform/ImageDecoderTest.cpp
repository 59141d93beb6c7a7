/*
 * Checks how pictures are scaled down and how they are decoded in the background. The scaling test
 * calls the fitting function directly on small pictures built in memory. The decoder tests hand
 * over bytes with a request, keep the job they get back, poll it until it is done and only then
 * take the result. A decoder made to wait needs no polling, and one that is destroyed must leave
 * its jobs finished.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "platform/ImageDecoder.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kIcons =
    fs::path(CUBEFLY_SOURCE_DIR) / "assets/crosspromotion/cross-promotion/android/icons";

// The colour is written 0xRRGGBBAA. The shifts 24, 16, 8 and 0 take the bytes from the top, so
// 0x102030FF is stored as 10 20 30 FF whatever the machine's byte order.
PixelImage Filled(int width, int height, uint32_t rgba) {
    PixelImage image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < image.rgba.size(); i += 4) {
        for (size_t k = 0; k < 4; ++k) {
            image.rgba[i + k] = static_cast<uint8_t>(rgba >> (24 - 8 * k));
        }
    }
    return image;
}

TEST(ImageFitTest, ScalesDownToTheLongerSideAveragingWhatEachPixelCovers) {
    // Opaque red beside clear green, 3 to 2 across: the middle pixel shares.
    PixelImage image = Filled(3, 1, 0xFF0000FF);
    // Overwrites bytes 4 to 7, the middle pixel, and leaves red on both sides of it.
    for (size_t k = 0; k < 4; ++k) {
        image.rgba[4 + k] = static_cast<uint8_t>(0x00FF0000u >> (24 - 8 * k));
    }
    const PixelImage fitted = ImageFile::FitWithin(image, 2);
    ASSERT_EQ(fitted.width, 2);
    ASSERT_EQ(fitted.height, 1);
    // Two thirds of each pixel is red; the clear green lends it no colour.
    for (size_t pixel = 0; pixel < 2; ++pixel) {
        const uint8_t* p = &fitted.rgba[pixel * 4];
        EXPECT_EQ(p[0], 255);
        EXPECT_EQ(p[1], 0);
        EXPECT_EQ(p[2], 0);
        // Each result pixel covers 1.5 source pixels, one opaque and half a clear one, so its
        // alpha is 255 / 1.5 = 170. Colour has to be weighted by alpha, or green would show above.
        EXPECT_NEAR(p[3], 170, 1);
    }
    // The shape is kept; a picture that fits comes back as it is.
    const PixelImage tall = ImageFile::FitWithin(Filled(100, 4096, 0x102030FF), 200);
    // The longer side becomes 200 and the other follows: 100 * 200 / 4096 = 4.88, rounded to 5.
    EXPECT_EQ(tall.width, 5);
    EXPECT_EQ(tall.height, 200);
    EXPECT_EQ(std::vector<uint8_t>(tall.rgba.begin(), tall.rgba.begin() + 4),
              (std::vector<uint8_t>{0x10, 0x20, 0x30, 0xFF}));
    const PixelImage small = Filled(64, 32, 0x11223344);
    const PixelImage kept = ImageFile::FitWithin(small, 200);
    EXPECT_EQ(kept.width, 64);
    EXPECT_EQ(kept.rgba, small.rgba);
}

// Waits, as a frame loop would, until the job is done.
bool Finish(ImageDecoder::Job& job) {
    // The wait is bounded at 5000 sleeps of at least 1 ms, so a decoder that hangs fails the test
    // instead of blocking the run.
    for (int i = 0; i < 5000 && !job.IsDone(); ++i) {
        std::this_thread::sleep_for(1ms);
    }
    return job.IsDone();
}

TEST(ImageDecoderTest, DecodesScalesAndStoresTheBytesGivenForTheFrameThreadToTake) {
    ImageDecoder decoder;
    ImageDecoder::Request request;
    request.fitSide = 100;
    const auto icon = decoder.Decode(test::ReadFile(kIcons / "marble-loop.jpg"), request);
    // The length is given because the bytes contain a zero, where a plain C string would end.
    const auto hostile =
        decoder.Decode(std::string("\xFF\xD8\xFF\xC4\xFF\xD4\x00\x11\xFA", 9), request);
    ASSERT_TRUE(Finish(*icon));
    ImageDecoder::Result result = icon->Take();
    ASSERT_TRUE(result.IsOk()) << result.error;
    EXPECT_EQ(result.image.width, 100);
    EXPECT_EQ(result.image.height, 100);
    // The request named no place to store the bytes.
    EXPECT_FALSE(result.stored);

    // The bytes given are stored where asked, replaced in one step, only once
    // they decoded; a place that cannot be written is told, the picture
    // delivered all the same.
    test::TempDir dir;
    test::WriteFile(dir / "a-file", "");
    const std::string png = test::ReadFile(kIcons / "hex-garden.png");
    ImageDecoder::Request store = request;
    store.storeAt = dir / "icon.png";
    ImageDecoder::Request nowhere = request;
    // The parent of this path is an ordinary file, so the write fails whatever rights the test
    // runs with.
    nowhere.storeAt = dir / "a-file" / "icon.png";
    ImageDecoder::Request damaged = request;
    damaged.storeAt = dir / "damaged.png";
    const auto storing = decoder.Decode(png, store);
    const auto unstored = decoder.Decode(png, nowhere);
    const auto cut = decoder.Decode(png.substr(0, png.size() / 2), damaged);
    ASSERT_TRUE(Finish(*storing));
    ASSERT_TRUE(Finish(*unstored));
    ASSERT_TRUE(Finish(*cut));
    const ImageDecoder::Result written = storing->Take();
    EXPECT_TRUE(written.stored) << written.storeError;
    EXPECT_EQ(written.image.width, 100);
    // The file holds the bytes as they were given, not the picture scaled to 100.
    EXPECT_EQ(test::ReadFile(dir / "icon.png"), png);
    // A temporary file left beside the target would mean that the replacing step was not
    // completed.
    EXPECT_FALSE(std::filesystem::exists(dir / "icon.png.tmp"));
    const ImageDecoder::Result refused = unstored->Take();
    EXPECT_TRUE(refused.IsOk()) << refused.error;
    EXPECT_FALSE(refused.stored);
    EXPECT_NE(refused.storeError, "");
    EXPECT_EQ(refused.image.width, 100);
    const ImageDecoder::Result broken = cut->Take();
    EXPECT_FALSE(broken.IsOk());
    EXPECT_FALSE(broken.stored);
    EXPECT_FALSE(std::filesystem::exists(dir / "damaged.png"));

    // This job was queued before the three storing ones, so a broken picture must not keep the
    // decoder from the jobs behind it.
    ASSERT_TRUE(Finish(*hostile));
    EXPECT_TRUE(hostile->Take().error.starts_with(ImageFile::kDamaged));

    // Waiting for results (deterministic runs): done at the first look.
    ImageDecoder waiting(true);
    const auto now = waiting.Decode(test::ReadFile(kIcons / "hex-garden.png"), request);
    // Finish is left out on purpose, as the job must be done when Decode returns.
    EXPECT_TRUE(now->IsDone());
    EXPECT_EQ(now->Take().image.width, 100);
}

TEST(ImageDecoderTest, ShuttingDownLeavesNoJobWaiting) {
    std::vector<std::shared_ptr<ImageDecoder::Job>> jobs;
    {
        // The inner block destroys the decoder while the shared pointers keep the jobs alive for
        // the checks after it.
        ImageDecoder decoder;
        for (int i = 0; i < 5; ++i) {
            jobs.push_back(decoder.Decode(test::ReadFile(kIcons / "hex-garden.png"), {}));
        }
    }
    for (const auto& job : jobs) {
        ASSERT_TRUE(job->IsDone());
        const ImageDecoder::Result result = job->Take();
        // How many pictures get decoded before the shutdown depends on timing, so a job may end
        // either with its picture or with the shutdown error.
        EXPECT_TRUE(result.IsOk() || result.error == ImageDecoder::kShutDownError) << result.error;
    }
}

}  // namespace
}  // namespace cubefly
