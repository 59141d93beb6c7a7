// The contrast of every label, icon and control of the screens against the
// colours drawn behind it, in every theme, on each of its background colours
// (as a level picks them) and on their dark variants: text at least 4.5:1
// (3:1 from 24 dp), icons and control outlines 3:1.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/ui/Image.h"
#include "game/Theme.h"
#include "scenes/GameScenes.h"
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

// What a level shows: a theme colour × 0.95, and that × 0.65 in the dark.
struct Backdrop {
    // Shared by the light or the dark backdrops of one theme, whichever of its background colours
    // they come from, so the worst-case table has two rows for a theme.
    std::string name;
    Color color;
};

std::vector<Backdrop> Backdrops(const Theme& theme) {
    std::vector<Backdrop> out;
    for (const Color& base : theme.backgroundColors) {
        const Color light(glm::vec3(base) * 0.95f, 1.0f);
        out.push_back({theme.name + " light", light});
        out.push_back({theme.name + " dark", Color(glm::vec3(light) * 0.65f, 1.0f)});
    }
    return out;
}

// Shortfalls are collected instead of asserted on the spot, so one run reports them across all the
// states a test visits. TearDown turns them into a single failure, and it also runs when an ASSERT
// has ended the test body early.
class Contrast : public ::testing::Test {
protected:
    // Every backdrop of every theme behind the screen as it is now.
    void CheckEveryTheme(ScreensRun& run, const std::string& state) {
        // Each backdrop costs one step of the game, so the state under check has to last that many
        // frames. The old background is not put back here: what follows starts on the last
        // backdrop.
        for (const Theme& theme : run.Game().GetThemes()) {
            for (const Backdrop& backdrop : Backdrops(theme)) {
                run.Game().background->SetColor(backdrop.color);
                run.Step();  // the ink follows the background
                Record(run, state + ", " + backdrop.name, backdrop.name);
            }
        }
    }
    void Record(ScreensRun& run, const std::string& where, const std::string& theme) {
        for (const test::ContrastCheck& check : ScreenAudit(run.GetEngine()).ContrastChecks()) {
            auto& worst = worst_[theme];
            // An empty text marks an entry the map has just created, which holds no measurement
            // yet. Ratios are compared as shares of what they need: 4.0 of 4.5 (0.89) is worse
            // than 3.1 of 3.0 (1.03), although 3.1 is the lower contrast.
            if (worst.what.empty() || check.ratio / check.needed < worst.ratio / worst.needed) {
                worst = check;
                worst.what = where + ": " + check.what;
            }
            // A ratio equal to the limit passes. The comparison uses the unrounded value, so 4.496
            // is a finding although it prints as 4.50.
            if (check.ratio < check.needed) {
                findings_.push_back(fmt::format("{}: {}: {:.2f}:1, needs {:.1f}:1", where,
                                                check.what, check.ratio, check.needed));
            }
        }
    }
    void TearDown() override {
        // Printed for passing tests too, to show how much margin is left.
        for (const auto& [theme, check] : worst_) {
            std::printf("worst in %-16s %5.2f:1 (needs %.1f) %s\n", theme.c_str(), check.ratio,
                        check.needed, check.what.c_str());
        }
        std::string all;
        // The list stops at 60 findings; the count in the message is still the full one.
        for (size_t i = 0; i < findings_.size() && i < 60; ++i) {
            all += "\n  " + findings_[i];
        }
        EXPECT_TRUE(findings_.empty()) << findings_.size() << " checks fall short:" << all;
    }

    // Keyed by backdrop name, or by "popups" for the states recorded without going through the
    // themes.
    std::map<std::string, test::ContrastCheck> worst_;
    std::vector<std::string> findings_;
};

TEST_F(Contrast, TheStartAndPlayPanelsAndThePickerInEveryTheme) {
    RunSetup setup;
    setup.screen = {540, 960};
    // Level 1 is done, so PLAY opens level 2, the one given a layout below. Hard mode brings the
    // countdown that the time warning needs.
    setup.prefs = {{"is_tutorial_completed", 1}, {"highest_completed_level", 1}, {"hard_mode", 1}};
    setup.levels = {{2, test::TwentyLocked()}};
    ScreensRun run(setup);
    ASSERT_TRUE(run.IsReady());
    run.StepSeconds(1.0f);
    EXPECT_TRUE(run.WaitForCrossPromotionIcon());
    CheckEveryTheme(run, "start panel");
    ASSERT_TRUE(run.Press("StartButton"));
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().IsGamePlaying(); }));
    run.StepSeconds(0.4f);
    CheckEveryTheme(run, "play panel");
    // Both warnings: two errors left, the last ten seconds.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run.TapFrontCube());
    }
    // Half a second past the ten-second mark, so the warning is already up when it is checked.
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().GetRemainTime() <= 9.5f; }));
    const PlayPanel& play = PlayPanelOf(run.Game());
    // The null test sits inside the expectation, so a missing warning fails the test instead of
    // crashing it.
    EXPECT_TRUE(play.invalidMoveLimitWarning != nullptr &&
                play.invalidMoveLimitWarning->IsActiveSelf());
    EXPECT_TRUE(play.timeWarning != nullptr && play.timeWarning->IsActiveSelf());
    CheckEveryTheme(run, "warnings");
    ASSERT_TRUE(run.Press("ThemeButton"));
    run.StepSeconds(0.2f);
    CheckEveryTheme(run, "theme picker");
}

// Completed levels with and without a best, the next one, locked ones.
TEST_F(Contrast, TheLevelMapInEveryTheme) {
    RunSetup setup;
    setup.screen = {540, 960};
    // Levels 1 to 6 are completed but only 5 has a best, 7 is next and the later ones are locked.
    setup.prefs = {{"is_tutorial_completed", 1},
                   {"highest_completed_level", 6},
                   {"level_best_score_5", 60},
                   {"level_best_rating_5", 2}};
    ScreensRun run(setup);
    ASSERT_TRUE(run.IsReady());
    ASSERT_TRUE(run.Press("LevelsButton"));
    run.StepSeconds(0.3f);
    ASSERT_TRUE(StartPanelOf(run.Game()).levelMap->IsShown());
    CheckEveryTheme(run, "level map");
}

TEST_F(Contrast, TheTutorialHandAndTheEndPanelInEveryTheme) {
    {
        // No prefs, so the tutorial runs. The inner scope ends this game before the second one is
        // created.
        RunSetup setup;
        setup.screen = {540, 960};
        ScreensRun run(setup);
        ASSERT_TRUE(run.IsReady());
        ASSERT_TRUE(run.StepUntil([&] { return run.Game().tutorialHand->IsActiveSelf(); }));
        run.StepSeconds(0.3f);
        CheckEveryTheme(run, "tutorial");
    }
    RunSetup setup;
    setup.screen = {540, 960};
    setup.prefs = {{"is_tutorial_completed", 1}, {"highest_completed_level", 1}};
    setup.levels = {{2, test::kSingle}};
    ScreensRun run(setup);
    ASSERT_TRUE(run.IsReady());
    ASSERT_TRUE(run.Press("StartButton"));
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().IsGamePlaying(); }));
    ASSERT_TRUE(run.TapFrontCube());
    run.StepSeconds(0.6f);
    CheckEveryTheme(run, "completed message");
    ASSERT_TRUE(run.StepUntil([&] {
        return run.Game().GetGameState() == GameState::EndGame && EndPanelOf(run.Game()).IsShown();
    }));
    run.StepSeconds(1.6f);
    CheckEveryTheme(run, "end panel");
}

TEST_F(Contrast, ThePopupsAndNotices) {
    RunSetup setup;
    setup.screen = {540, 960};
    setup.prefs = {{"is_tutorial_completed", 1}, {"highest_completed_level", 1}};
    ScreensRun run(setup);
    ASSERT_TRUE(run.IsReady());
    ASSERT_TRUE(run.Press("StartButton"));
    ASSERT_TRUE(run.StepUntil([&] { return run.Game().IsGamePlaying(); }));
    // Must come before the loop: while the free hint is unspent, HintButton gives a hint and the
    // video popup that the loop closes would not open.
    ASSERT_TRUE(run.UseTheFreeHint());
    run.StepSeconds(0.4f);  // the panel has faded in
    CheckEveryTheme(run, "the hint button's video mark");
    for (const auto& [open, close] : std::vector<std::pair<const char*, const char*>>{
             {"RateButton", "RateCloseButton"},
             {"ReplayButton", "NoButton"},
             {"AddErrorsButton", "VideoCloseButton"},
             {"HintButton", "HintVideoCloseButton"},
             {"SettingButton", "SettingCloseButton"}}) {
        ASSERT_TRUE(run.Press(open));
        run.StepSeconds(0.5f);
        // Recorded once, on the background the last theme check left behind.
        Record(run, open, "popups");
        // Compared as a string, since == on two char pointers would compare addresses.
        if (std::string(open) == "SettingButton") {
            ASSERT_TRUE(run.Press("SoundSwitch"));  // the switch turned off
            run.StepSeconds(0.3f);
            Record(run, "settings, sound off", "popups");
            ASSERT_TRUE(run.Press("BatterySavingSwitch"));
            run.StepSeconds(0.6f);
            Record(run, "battery-saving notice", "popups");
            // The notice lies over the settings popup, so it is closed first and
            // SettingCloseButton comes after it.
            ASSERT_TRUE(run.Press("OkButton"));
            run.StepSeconds(0.5f);
        }
        ASSERT_TRUE(run.Press(close));
        run.StepSeconds(0.5f);
    }
}

// Each theme stays itself: no two cube colours are near copies.
TEST(Themes, CubeColoursAreDistinct) {
    RunSetup setup;
    ScreensRun run(setup);
    ASSERT_TRUE(run.IsReady());
    const auto& themes = run.Game().GetThemes();
    // With fewer than two themes the loops below would compare nothing and pass.
    ASSERT_GE(themes.size(), 2u);
    for (size_t i = 0; i < themes.size(); ++i) {
        for (size_t j = i + 1; j < themes.size(); ++j) {
            const glm::vec3 a(themes[i].cubeColor);
            const glm::vec3 b(themes[j].cubeColor);
            // Distance in RGB, alpha left out: two colours 0.1 apart in every channel are 0.17
            // apart and fail, 0.12 in every channel gives 0.21 and passes.
            EXPECT_GT(glm::length(a - b), 0.2f) << themes[i].name << " and " << themes[j].name;
        }
    }
}

}  // namespace
}  // namespace cubefly
