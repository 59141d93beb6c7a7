// The start, play and end panels as they are drawn, on a 9:16 and a 3:4
// phone, against reference pictures that a person has looked at (remade with
// CUBEFLY_UPDATE_REFERENCE=1 after an intended change of the look), and the
// contrast of their main labels measured on the drawn pixels. Drawn by the
// window's renderer on an off-screen surface, as the headless host's
// screenshots are.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/render/GlesRenderer.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Screenshot.h"
#include "scenes/GameScenes.h"
#include "screens/EndPanel.h"
#include "tests/game/Levels.h"
#include "tests/render/PictureDifference.h"
#include "tests/screens/ScreenAudit.h"
#include "tests/screens/ScreensRun.h"

namespace cubefly {
namespace {

using test::RunSetup;
using test::ScreenAudit;
using test::ScreensRun;

constexpr double kStartShot = 6.0;  // game seconds

struct Label {
    const char* node;
    float needed;
};

class ScreensPicture : public ::testing::TestWithParam<glm::ivec2> {
protected:
    void SetUp() override {
        RunSetup setup;
        setup.screen = GetParam();
        setup.prefs = {
            {"is_tutorial_completed", 1}, {"highest_completed_level", 1}, {"total_score", 1230}};
        setup.levels = {{2, test::kFiveFree}};
        run = std::make_unique<ScreensRun>(setup);
        ASSERT_TRUE(run->IsReady());
        std::string error;
        surface = OffscreenSurface::Open(setup.screen.x, setup.screen.y, error);
        if (surface == nullptr) {
            GTEST_SKIP() << "no OpenGL ES context here: " << error;
        }
        renderer = std::make_unique<GlesRenderer>();
        ASSERT_TRUE(renderer->IsReady());
    }
    void TearDown() override {
        if (surface != nullptr) {
            surface->Bind();
        }
        renderer.reset();
        surface.reset();
    }

    PixelImage Draw() {
        surface->Bind();
        renderer->Render(run->GetEngine());
        return Screenshot::ReadFramebuffer(GetParam().x, GetParam().y);
    }
    // The picture against its reference, and each label's darkest or lightest
    // stroke against the colour most of its box shows.
    void Check(const std::string& name, const std::vector<Label>& labels) {
        SCOPED_TRACE(name);
        const PixelImage picture = Draw();
        const std::string file = fmt::format("{}-{}x{}.png", name, GetParam().x, GetParam().y);
        const std::filesystem::path reference =
            std::filesystem::path(CUBEFLY_SOURCE_DIR) / "tests/render/reference/screens" / file;
        if (std::getenv("CUBEFLY_UPDATE_REFERENCE") != nullptr) {
            std::filesystem::create_directories(reference.parent_path());
            EXPECT_EQ(ImageCodec::WritePng(reference, picture), "");
        } else {
            const PixelImage expected = ImageCodec::ReadFile(reference);
            ASSERT_FALSE(expected.IsEmpty()) << "no reference picture at " << reference;
            ASSERT_EQ(picture.width, expected.width);
            ASSERT_EQ(picture.height, expected.height);
            const auto difference = test::PictureDifference::Of(picture, expected);
            EXPECT_LT(difference.meanPerChannel, 1.5) << "mean difference";
            EXPECT_LT(difference.clearShare, 0.005)
                << difference.clearlyDifferent << " pixels differ clearly";
            if (HasFailure()) {
                ImageCodec::WritePng(std::filesystem::temp_directory_path() / file, picture);
            }
        }
        const ScreenAudit audit(run->GetEngine());
        for (const Label& label : labels) {
            const UIRectArea area = audit.LabelArea(label.node);
            ASSERT_GT(area.Size().x, 0.0f) << label.node << " is not drawn";
            EXPECT_GE(DrawnContrast(picture, area), label.needed)
                << label.node << " at " << area.min.x << "," << area.min.y << " - " << area.max.x
                << "," << area.max.y;
        }
    }
    // The contrast of a label's strokes on the drawn pixels: the colour most
    // of its box shows is what lies behind, the pixel farthest from it in
    // contrast is the ink at full coverage.
    static float DrawnContrast(const PixelImage& picture, const UIRectArea& area) {
        std::map<uint32_t, int> counts;
        const int x0 = std::max(0, static_cast<int>(area.min.x));
        const int x1 = std::min(picture.width - 1, static_cast<int>(area.max.x));
        // Pixels from the bottom left, as the areas are.
        const int y0 = std::max(0, static_cast<int>(area.min.y));
        const int y1 = std::min(picture.height - 1, static_cast<int>(area.max.y));
        const auto color = [&](int x, int y) {
            const uint8_t* p = ImageCodec::At(picture, x, y);
            return Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f);
        };
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                const uint8_t* p = ImageCodec::At(picture, x, y);
                ++counts[(p[0] << 16) | (p[1] << 8) | p[2]];
            }
        }
        const auto mode = std::max_element(counts.begin(), counts.end(),
                                           [](auto& a, auto& b) { return a.second < b.second; });
        const Color behind((mode->first >> 16) / 255.0f, ((mode->first >> 8) & 255) / 255.0f,
                           (mode->first & 255) / 255.0f, 1.0f);
        float best = 1.0f;
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                best = std::max(best, ContrastRatio(color(x, y), behind));
            }
        }
        return best;
    }

    std::unique_ptr<ScreensRun> run;
    std::unique_ptr<OffscreenSurface> surface;
    std::unique_ptr<GlesRenderer> renderer;
};

TEST_P(ScreensPicture, TheStartPlayAndEndPanels) {
    // The icon of the start panel arrives when its picture is decoded, off
    // the frame thread; the pictures are taken at fixed game times after it.
    ASSERT_TRUE(run->WaitForCrossPromotionIcon());
    ASSERT_LT(run->GetEngine().Time(), kStartShot) << "the icon came late";
    run->StepSeconds(static_cast<float>(kStartShot - run->GetEngine().Time()));
    Check("start-panel", {{"LevelInfo", 3.0f},
                          {"TitleText", 3.0f},
                          {"TotalScore", 3.0f},
                          {"TotalScoreCaption", 4.5f}});
    ASSERT_TRUE(run->Press("StartButton"));
    ASSERT_TRUE(run->StepUntil([&] { return run->Game().IsGamePlaying(); }));
    run->StepSeconds(1.0f);
    Check("play-panel", {{"Level", 3.0f}, {"ErrorLimit", 4.5f}, {"TotalScore", 3.0f}});
    while (run->Game().IsGamePlaying()) {
        ASSERT_TRUE(run->TapFrontCube());
    }
    ASSERT_TRUE(run->StepUntil([&] { return EndPanelOf(run->Game()).IsShown(); }));
    run->StepSeconds(2.5f);
    Check("end-panel", {{"Title", 3.0f}, {"Score", 3.0f}, {"Rating", 4.5f}, {"HighScore", 4.5f}});
}

INSTANTIATE_TEST_SUITE_P(Phones, ScreensPicture,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(768, 1024)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& param) {
                             return fmt::format("At{}x{}", param.param.x, param.param.y);
                         });

}  // namespace
}  // namespace cubefly
