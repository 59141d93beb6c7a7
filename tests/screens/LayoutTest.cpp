// Every screen and popup a player meets, walked through on phones of every
// supported shape and in a landscape window, measured as the player sees it:
// labels fit their boxes and the screen, nothing a player reads or presses
// overlaps, targets are at least 48 dp, 8 dp apart and clear of the banner.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/mat4x4.hpp>
#include <limits>
#include <utility>

#include "ads/AdOverlayPresenter.h"
#include "engine/Camera.h"
#include "engine/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "game/HintManager.h"
#include "scenes/GameScenes.h"
#include "screens/ColorPanel.h"
#include "screens/EndPanel.h"
#include "screens/LevelMapPanel.h"
#include "screens/PlayPanel.h"
#include "screens/StartPanel.h"
#include "tests/game/Levels.h"
#include "tests/screens/ScreenAudit.h"
#include "tests/screens/ScreensRun.h"

namespace cubefly {
namespace {

using test::RunSetup;
using test::ScreenAudit;
using test::ScreensRun;

class Layout : public ::testing::TestWithParam<glm::ivec2> {
protected:
    RunSetup Setup() const {
        RunSetup setup;
        setup.screen = GetParam();
        return setup;
    }
    // A returning player, next at level 2.
    RunSetup Returning(std::map<int, std::string> levels = {}) const {
        RunSetup setup = Setup();
        setup.prefs = {{"is_tutorial_completed", 1}, {"highest_completed_level", 1}};
        setup.levels = std::move(levels);
        return setup;
    }
    static void WaitForBanner(ScreensRun& run) {
        run.StepUntil(
            [&] {
                Node* root = run.GetEngine().GetPersistentScene().FindRoot("AdOverlayPresenter");
                auto* presenter =
                    root != nullptr ? root->GetComponent<AdOverlayPresenter>() : nullptr;
                return presenter != nullptr && presenter->GetBannerStrip() != nullptr;
            },
            5.0f);
    }
    void Check(ScreensRun& run, const std::string& state) {
        for (const std::string& finding : ScreenAudit(run.GetEngine()).LayoutFindings()) {
            findings_.push_back(state + ": " + finding);
        }
        ++states_;
    }
    void TearDown() override {
        std::string all;
        for (const std::string& finding : findings_) {
            all += "\n  " + finding;
        }
        EXPECT_TRUE(findings_.empty())
            << findings_.size() << " findings in " << states_ << " states:" << all;
    }

    std::vector<std::string> findings_;
    int states_ = 0;
};

TEST_P(Layout, TheStartPanelThePlayPanelThePickerAndThePopups) {
    ScreensRun run(Returning());
    ASSERT_TRUE(run.IsReady());
    WaitForBanner(run);
    EXPECT_TRUE(run.WaitForCrossPromotionIcon());
    Check(run, "start panel");
    ASSERT_TRUE(run.Press("StartButton"));
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().IsGamePlaying(); }));
    run.StepSeconds(0.4f);
    Check(run, "play panel");
    ASSERT_TRUE(run.Press("HintButton"));
    run.StepSeconds(HintManager::PulsePeriod * 0.25f);  // the cube at its largest
    Check(run, "a hint");
    const auto visit = [&](const char* open, const char* state, const char* close) {
        ASSERT_TRUE(run.Press(open));
        run.StepSeconds(0.5f);
        Check(run, state);
        ASSERT_TRUE(run.Press(close));
        run.StepSeconds(0.5f);
    };
    visit("ThemeButton", "theme picker", "CloseThemesButton");
    visit("RateButton", "rating popup", "RateCloseButton");
    visit("ReplayButton", "replay question", "NoButton");
    visit("AddErrorsButton", "extra-errors popup", "VideoCloseButton");
    ASSERT_TRUE(run.UseTheFreeHint());
    Check(run, "the hint button's video mark");
    visit("HintButton", "hint video popup", "HintVideoCloseButton");
    ASSERT_TRUE(run.Press("SettingButton"));
    run.StepSeconds(0.5f);
    Check(run, "settings popup");
    ASSERT_TRUE(run.Press("BatterySavingSwitch"));
    run.StepSeconds(0.6f);
    Check(run, "battery-saving notice");
    ASSERT_TRUE(run.Press("OkButton"));
    run.StepSeconds(0.5f);
    ASSERT_TRUE(run.Press("SettingCloseButton"));
}

TEST_P(Layout, TheVideoNotAvailableNotice) {
    RunSetup setup = Returning();
    setup.settings["ads"]["network"]["fillRate"] = 0.0;
    ScreensRun run(setup);
    ASSERT_TRUE(run.IsReady());
    ASSERT_TRUE(run.Press("StartButton"));
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().IsGamePlaying(); }));
    ASSERT_TRUE(run.Press("AddErrorsButton"));
    run.StepSeconds(0.5f);
    ASSERT_TRUE(run.Press("WatchButton"));
    run.StepSeconds(0.5f);
    ASSERT_TRUE(run.IsPopupShown("NotifyPopup"));
    Check(run, "video-not-available notice");
}

TEST_P(Layout, HardModeWarningsAndALostLevel) {
    RunSetup setup = Returning({{2, test::TwentyLocked()}});
    setup.prefs["hard_mode"] = 1;
    ScreensRun run(setup);
    ASSERT_TRUE(run.IsReady());
    WaitForBanner(run);
    ASSERT_TRUE(run.Press("StartButton"));
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().IsGamePlaying(); }));
    run.StepSeconds(0.4f);
    Check(run, "hard-mode countdown");
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run.TapFrontCube());
    }
    run.StepSeconds(0.1f);  // the error label at the top of its pop
    Check(run, "two errors left, at the label's pop");
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().GetRemainTime() <= 9.5f; }));
    Check(run, "the last ten seconds");
    while (run.Game().IsGamePlaying()) {
        ASSERT_TRUE(run.TapFrontCube());
    }
    EndPanel& end = EndPanelOf(run.Game());
    ASSERT_TRUE(run.StepUntil([&] { return end.IsShown(); }));
    run.StepSeconds(0.5f);
    Check(run, "end panel, lost");
}

TEST_P(Layout, AWonLevel) {
    ScreensRun run(Returning({{2, test::kSingle}}));
    ASSERT_TRUE(run.IsReady());
    WaitForBanner(run);
    ASSERT_TRUE(run.Press("StartButton"));
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().IsGamePlaying(); }));
    ASSERT_TRUE(run.TapFrontCube());
    run.StepSeconds(0.7f);
    Check(run, "the completed message");
    EndPanel& end = EndPanelOf(run.Game());
    ASSERT_TRUE(run.StepUntil([&] { return end.IsShown(); }));
    run.StepSeconds(0.2f);
    Check(run, "end panel opening");
    run.StepSeconds(1.5f);
    Check(run, "end panel, won, with its rating");
}

TEST_P(Layout, TheLastLevelAndTheTutorial) {
    {
        RunSetup setup = Returning({{1, test::kSingle}, {2, test::kSingle}, {3, test::kFiveFree}});
        setup.prefs["highest_completed_level"] = 3;
        ScreensRun run(setup);
        ASSERT_TRUE(run.IsReady());
        WaitForBanner(run);
        Check(run, "start panel, every level done");
        ASSERT_TRUE(run.Press("StartButton"));
        ASSERT_TRUE(run.StepUntil([&] { return run.Game().IsGamePlaying(); }));
        run.StepSeconds(0.4f);
        ASSERT_TRUE(PlayPanelOf(run.Game()).levelComingSoon->IsActiveSelf());
        Check(run, "play panel, more levels coming soon");
    }
    ScreensRun run(Setup());
    ASSERT_TRUE(run.IsReady());
    WaitForBanner(run);
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().tutorialHand->IsActiveSelf(); }));
    run.StepSeconds(0.3f);
    Check(run, "tutorial");
}

// The lowest and highest screen height (pixels from the bottom) of the
// corners of the cubes still in the block.
std::pair<float, float> BlockSpan(GameManager& game) {
    float bottom = std::numeric_limits<float>::max();
    float top = std::numeric_limits<float>::lowest();
    for (const CubeObject* cube : game.GetAllCubes()) {
        if (cube->IsCompleted()) {
            continue;
        }
        const glm::mat4& world = cube->GetNode().GetLocalToWorldMatrix();
        for (const float x : {-0.5f, 0.5f}) {
            for (const float y : {-0.5f, 0.5f}) {
                for (const float z : {-0.5f, 0.5f}) {
                    const glm::vec3 corner(world * glm::vec4(x, y, z, 1.0f));
                    const float seen = game.camera3d->WorldToScreenPoint(corner).y;
                    bottom = std::min(bottom, seen);
                    top = std::max(top, seen);
                }
            }
        }
    }
    return {bottom, top};
}

// The theme picker's sheet leaves the whole block in view above it: where the
// block stood clear of it (tall phones) the view stays; where the sheet would
// cover it (a 3:4 screen, a landscape window) the view eases back and up,
// the block no higher than it stood. Closing the picker puts the view back,
// even when it was opened again on the way.
TEST_P(Layout, ThePickerLeavesTheWholeBlockInViewAboveIt) {
    ScreensRun run(Returning());
    ASSERT_TRUE(run.IsReady());
    WaitForBanner(run);
    ASSERT_TRUE(run.Press("StartButton"));
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().IsGamePlaying(); }));
    run.StepSeconds(0.4f);
    const Node& camera = run.Game().camera3d->GetNode();
    const glm::vec3 before = camera.GetLocalPosition();
    const auto [bottomBefore, topBefore] = BlockSpan(run.Game());

    ASSERT_TRUE(run.Press("ThemeButton"));
    run.StepSeconds(0.5f);
    const auto sheet = RectLayout::ScreenArea(*PlayPanelOf(run.Game()).colorPanel->sheet);
    ASSERT_TRUE(sheet.has_value());
    const bool covered = bottomBefore < sheet->max.y;
    const auto [bottom, top] = BlockSpan(run.Game());
    EXPECT_GE(bottom, sheet->max.y - 1.0f) << "the sheet covers the block's foot";
    EXPECT_LE(top, topBefore + 1.0f) << "the block rose higher than it stood";
    if (!covered) {
        EXPECT_EQ(camera.GetLocalPosition(), before) << "the view moved for a block already clear";
    }
    EXPECT_EQ(run.Game().IsBlockViewLifted(), covered);

    // Closed, opened again while the view is still easing back, closed: the
    // view still comes back to where it was.
    ASSERT_TRUE(run.Press("CloseThemesButton"));
    run.StepSeconds(0.05f);
    ASSERT_TRUE(run.Press("ThemeButton"));
    run.StepSeconds(0.5f);
    EXPECT_GE(BlockSpan(run.Game()).first, sheet->max.y - 1.0f) << "opened again";
    ASSERT_TRUE(run.Press("CloseThemesButton"));
    run.StepSeconds(0.5f);
    EXPECT_FALSE(run.Game().IsBlockViewLifted());
    const glm::vec3 after = camera.GetLocalPosition();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(after[axis], before[axis], 1e-4f) << "the view is not back, axis " << axis;
    }
}

// The level map as it opens (the next level in view), scrolled so that rows
// are cut at both edges of the grid, and at the end of the levels.
TEST_P(Layout, TheLevelMap) {
    RunSetup setup = Returning();
    setup.prefs["highest_completed_level"] = 14;
    setup.prefs["level_best_score_13"] = 12345;
    setup.prefs["level_best_rating_13"] = 2;
    ScreensRun run(setup);
    ASSERT_TRUE(run.IsReady());
    WaitForBanner(run);
    ASSERT_TRUE(run.Press("LevelsButton"));
    run.StepSeconds(0.3f);
    LevelMapPanel& map = *StartPanelOf(run.Game()).levelMap;
    ASSERT_TRUE(map.IsShown());
    Check(run, "level map");
    ScrollView& scroll = *map.scrollView;
    scroll.SetOffset(scroll.GetOffset() + LevelMapPanel::RowPitch * 0.4f);
    run.Step();
    Check(run, "level map, rows cut at the edges");
    scroll.SetOffset(scroll.GetMaxOffset());
    run.Step();
    EXPECT_GE(map.GetLevelsInView().second, 200);
    Check(run, "level map, its last row");
}

// The 2D cameras keep the canvases at the reference width on every portrait
// shape (a taller phone sees more height) and letterbox a wider window to a
// 3:4 column; the block keeps the design's width on narrower phones and its
// size on wider ones.
TEST(ScreenFitting, TheCanvasesAndTheBlockFollowTheScreensShape) {
    struct Case {
        glm::ivec2 screen;
        UIRectArea area;  // canvas units from the screen's bottom left
        float blockScale;
    };
    const Case cases[] = {
        {{540, 960}, {{0, 0}, {1080, 1920}}, 1.0f},
        {{768, 1024}, {{0, 0}, {1080, 1440}}, 1.0f},
        {{1080, 2400}, {{0, 0}, {1080, 2400}}, 0.8f},
        {{1280, 720}, {{740, 0}, {1820, 1440}}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << " x " << c.screen.y);
        RunSetup setup;
        setup.screen = c.screen;
        ScreensRun run(setup);
        ASSERT_TRUE(run.IsReady());
        const Canvas* popups =
            run.GetEngine().GetPersistentScene().FindRoot("UIManager")->GetComponent<Canvas>();
        for (const Canvas* canvas : {static_cast<const Canvas*>(run.Game().canvasRect), popups}) {
            const UIRectArea area = canvas->GetArea();
            EXPECT_NEAR(area.min.x, c.area.min.x, 0.5f);
            EXPECT_NEAR(area.max.x, c.area.max.x, 0.5f);
            EXPECT_NEAR(area.max.y, c.area.max.y, 0.5f);
        }
        EXPECT_NEAR(run.Game().cubeRoot->GetLocalScale().x, c.blockScale, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, Layout,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(768, 1024),
                                           glm::ivec2(1080, 2400), glm::ivec2(1280, 720)),
                         [](const ::testing::TestParamInfo<glm::ivec2>& param) {
                             return fmt::format("At{}x{}", param.param.x, param.param.y);
                         });

}  // namespace
}  // namespace cubefly
