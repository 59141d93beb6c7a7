// The `cubefly` program as QA runs it: its command line errors and exit
// statuses, its start on real time, and --screenshot, which runs the game on
// a fixed frame time and so gives the same picture for the same seed. The screenshots need a
// display (xvfb-run) and skip without one.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "engine/render/ImageCodec.h"
#include "tests/render/PictureDifference.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

struct RunResult {
    int status = -1;
    std::string out;
    std::string err;
};

class HostProgram : public ::testing::Test {
protected:
    RunResult Run(const std::string& arguments) {
        const std::filesystem::path out = dir / "stdout.txt";
        const std::filesystem::path err = dir / "stderr.txt";
        const std::string command = std::string("'") + CUBEFLY_PROGRAM + "' " + arguments + " >'" +
                                    out.string() + "' 2>'" + err.string() + "'";
        const int raw = std::system(command.c_str());
        RunResult result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = test::ReadFile(out);
        result.err = test::ReadFile(err);
        return result;
    }
    std::string Shot(const char* name, const char* seed, const char* at) {
        const std::filesystem::path png = dir / name;
        const RunResult run =
            Run("--window 360x640 --seed " + std::string(seed) + " --data-dir '" +
                (dir / "data").string() + "' --screenshot '" + png.string() + "' --at " + at);
        EXPECT_EQ(run.status, 0) << run.err;
        return png.string();
    }
    static bool HasDisplay() {
        const char* display = std::getenv("DISPLAY");
        return display != nullptr && *display != '\0';
    }

    test::TempDir dir;
};

TEST_F(HostProgram, AWrongLineExitsWithStatusTwoAndSaysWhy) {
    struct Case {
        std::string arguments;
        const char* says;
        bool hintsAtHelp = true;
    };
    const Case cases[] = {
        {"--window 540by960", "cubefly: option --window wants WIDTHxHEIGHT"},
        {"--speed 3", "cubefly: unknown option '--speed'"},
        {"--screenshot shot.png", "cubefly: option --screenshot needs --at SECONDS"},
        {"--screenshot '" + (dir / "missing" / "shot.png").string() + "' --at 1",
         "cubefly: cannot write the screenshot: folder", false},
    };
    for (const Case& c : cases) {
        const RunResult run = Run(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("--help") != std::string::npos, c.hintsAtHelp) << run.err;
    }
    const RunResult help = Run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--screenshot FILE"), std::string::npos) << help.out;
}

TEST_F(HostProgram, TheFirstFrameShownOnANewInstallAlreadyShowsTheBlock) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; run the tests under xvfb-run";
    }
    // The game on real time, ended by TERM once it says the block is on
    // screen (or after 15 s).
    const std::filesystem::path marks = dir / "marks";
    const std::filesystem::path log = dir / "log";
    const std::string script =
        "CUBEFLY_START_MARKS='" + marks.string() + "' '" + CUBEFLY_PROGRAM +
        "' --window 360x640 --data-dir '" + (dir / "data").string() + "' >'" + log.string() +
        "' 2>&1 & game=$!; for i in $(seq 300); do grep -q first-block '" + marks.string() +
        "' 2>/dev/null && break; sleep 0.05; done; kill -TERM $game; wait $game";
    const int raw = std::system(script.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << "the game ends cleanly on TERM";
    // Each mark: its name, the time and the number of the presented frame.
    std::map<std::string, long> frameOf;
    std::ifstream in(marks);
    std::string name;
    double seconds = 0.0;
    for (long frame = 0; in >> name >> seconds >> frame;) {
        frameOf.emplace(name, frame);
    }
    ASSERT_EQ(frameOf.count("first-frame"), 1u) << test::ReadFile(log);
    ASSERT_EQ(frameOf.count("first-block"), 1u);
    // The scenes were loaded while the window opened: the first frame
    // presented is the one with the block.
    EXPECT_EQ(frameOf["first-frame"], 1);
    EXPECT_EQ(frameOf["first-block"], 1);
}

TEST_F(HostProgram, AScreenshotIsTheFrameAtTheAskedTimeTheSameForTheSameSeed) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; run the tests under xvfb-run";
    }
    const PixelImage first = ImageCodec::ReadFile(Shot("first.png", "7", "1.5"));
    const PixelImage again = ImageCodec::ReadFile(Shot("again.png", "7", "1.5"));
    const PixelImage later = ImageCodec::ReadFile(Shot("later.png", "7", "0.5"));
    ASSERT_EQ(first.width, 360);
    ASSERT_EQ(first.height, 640);
    EXPECT_EQ(first.rgba, again.rgba) << "a fixed seed and frame time must repeat";
    EXPECT_NE(first.rgba, later.rgba) << "the intro turns the block between 0.5 and 1.5 s";

    // The background fills the top corners (the banner ad may take the
    // bottom strip); the block fills part of the middle.
    const uint8_t* corner = ImageCodec::At(first, 0, 639);
    EXPECT_EQ(
        std::vector<uint8_t>(ImageCodec::At(first, 359, 639), ImageCodec::At(first, 359, 639) + 3),
        std::vector<uint8_t>(corner, corner + 3));
    int drawn = 0;
    for (int y = 220; y < 420; ++y) {
        for (int x = 80; x < 280; ++x) {
            const uint8_t* p = ImageCodec::At(first, x, y);
            drawn += std::abs(p[0] - corner[0]) + std::abs(p[1] - corner[1]) +
                         std::abs(p[2] - corner[2]) >
                     30;
        }
    }
    EXPECT_GT(drawn, 200 * 200 / 10);
}

// The first screen of a fresh install (the tutorial level after its intro)
// against the reference picture of the project, with a tolerance for other
// processors' rounding in the software rasteriser. After an intended change
// of the look, CUBEFLY_UPDATE_REFERENCE=1 writes the new picture instead.
TEST_F(HostProgram, TheFirstScreenLooksLikeTheReferencePicture) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display; run the tests under xvfb-run";
    }
    const std::filesystem::path reference =
        std::filesystem::path(CUBEFLY_SOURCE_DIR) / "tests/render/reference/first-screen.png";
    const std::string shot = Shot("first-screen.png", "7", "3");
    if (std::getenv("CUBEFLY_UPDATE_REFERENCE") != nullptr) {
        std::filesystem::copy_file(shot, reference,
                                   std::filesystem::copy_options::overwrite_existing);
        GTEST_SKIP() << "reference picture written: " << reference;
    }
    const PixelImage expected = ImageCodec::ReadFile(reference);
    const PixelImage actual = ImageCodec::ReadFile(shot);
    ASSERT_FALSE(expected.IsEmpty()) << "no reference picture at " << reference;
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    const auto difference = test::PictureDifference::Of(actual, expected);
    EXPECT_LT(difference.meanPerChannel, 1.5) << "mean difference per channel";
    EXPECT_LT(difference.clearShare, 0.005)
        << difference.clearlyDifferent
        << " pixels differ clearly; see the copy in the temporary folder";
    if (HasFailure()) {
        std::filesystem::copy_file(
            shot, std::filesystem::temp_directory_path() / "cubefly-first-screen.png",
            std::filesystem::copy_options::overwrite_existing);
    }
}

// The headless host's `screenshot` draws the frame as the window shows it,
// with no display at all: the same picture, up to the software rasteriser's
// rounding, as the window's own screenshot at the same seed and time.
TEST_F(HostProgram, AHeadlessScreenshotIsTheFrameTheWindowShows) {
    if (!HasDisplay()) {
        GTEST_SKIP() << "no display for the window to compare with; run under xvfb-run";
    }
    const std::filesystem::path headless = dir / "headless.png";
    test::WriteFile(dir / "script.txt", "3 screenshot " + headless.string() + "\n");
    const std::string command =
        std::string("env -u DISPLAY '") + CUBEFLY_PROGRAM +
        "' --headless --screen 360x640 --seed 7 --data-dir '" + (dir / "headless-data").string() +
        "' '" + (dir / "script.txt").string() + "' > '" + (dir / "trace.txt").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_NE(test::ReadFile(dir / "trace.txt").find("\"kind\":\"screenshot\""), std::string::npos);
    const PixelImage offscreen = ImageCodec::ReadFile(headless);
    const PixelImage window = ImageCodec::ReadFile(Shot("window.png", "7", "3"));
    ASSERT_EQ(offscreen.width, 360);
    ASSERT_EQ(offscreen.height, 640);
    ASSERT_EQ(offscreen.rgba.size(), window.rgba.size());
    int different = 0;
    for (size_t i = 0; i < window.rgba.size(); i += 4) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c) {
            worst = std::max(worst, std::abs(offscreen.rgba[i + c] - window.rgba[i + c]));
        }
        different += worst > 24 ? 1 : 0;
    }
    EXPECT_LT(different, 360 * 640 / 1000) << different << " pixels differ";
}

}  // namespace
}  // namespace cubefly
