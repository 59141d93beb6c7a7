/*
 * Plays short levels in the running game and checks what the play panel, the end panel and the
 * popups show for errors, time, scores, rating and settings. PlayLevel stores the preferences,
 * boots and starts the level; the tests then tap cubes, step the frames and read the labels
 * through Play(), End() and PopupNode(). Saved values and settings are read back from the
 * preferences and the device. The store address test needs no game: it runs RateUtils on a bare
 * RunContext.
 */
#include <gmock/gmock.h>

#include "engine/Node.h"
#include "engine/RunContext.h"
#include "engine/ui/Text.h"
#include "game/SettingUtils.h"
#include "scenes/GameScenes.h"
#include "screens/EndPanel.h"
#include "screens/NotifyPopup.h"
#include "screens/PlayPanel.h"
#include "screens/RatePopup.h"
#include "screens/RateUtils.h"
#include "screens/SettingPopup.h"
#include "screens/StartPanel.h"
#include "screens/UISwitch.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class Screens : public GameScenario {
protected:
    // The preferences and levels are in place before Boot, so a test that needs others, such as
    // stored scores, sets them before calling this. Callers pass highest as level - 1, which makes
    // level the next one to play. Level 1 is a single cube unless level is 1 itself, when text
    // replaces it.
    void PlayLevel(int level, const std::string& text, int highest) {
        Prefer("is_tutorial_completed", 1);
        Prefer("highest_completed_level", highest);
        std::map<int, std::string> levels{{1, test::kSingle}};
        levels[level] = text;
        UseLevels(levels, std::max(level, 16));
        Boot();
        Press("StartButton");
        StepUntilPlaying();
    }
    PlayPanel& Play() { return PlayPanelOf(Game()); }
    EndPanel& End() { return EndPanelOf(Game()); }
    // Popups hang under the persistent scene's UIManager, not in the game scene that a reload
    // rebuilds. Needs a booted game and the name of an existing child.
    Node* PopupNode(const char* name) {
        return GetEngine().GetPersistentScene().FindRoot("UIManager")->FindChild(name);
    }
    bool Shown(const char* popup) { return PopupNode(popup)->IsActiveSelf(); }
};

TEST_F(Screens, TheErrorLabelTurnsRedAtTwoAndPopsFromWhereItWas) {
    PlayLevel(2, test::kFacingPair, 1);
    Text& label = *Play().invalidMoveLimitText;
    // The limit starts at five, so two bumps leave 3, the last value shown in white.
    TapCubeWhenTouchable(Cube(0));
    TapCubeWhenTouchable(Cube(0));
    EXPECT_EQ(label.GetText(), "ERROR LIMIT: 3");
    EXPECT_EQ(label.GetColor(), kWhite);
    EXPECT_FALSE(Play().invalidMoveLimitWarning->IsActiveSelf());
    TapCubeWhenTouchable(Cube(0));
    EXPECT_EQ(label.GetText(), "ERROR LIMIT: 2");
    EXPECT_EQ(label.GetColor(), Play().redColor);
    // Not by colour alone: the warning mark shows with the red.
    EXPECT_TRUE(Play().invalidMoveLimitWarning->IsActiveSelf());
    // A second error within 0.4 s (the bump against a neighbour is short): its
    // pop starts from the scale the first one had reached.
    StepSeconds(0.05f);
    const float reached = label.GetNode().GetLocalScale().x;
    EXPECT_GT(reached, 1.0f);
    TapCubeWhenTouchable(Cube(0));
    EXPECT_EQ(label.GetText(), "ERROR LIMIT: 1");
    // The scale may drop by one percent at most: had it reached 1.2, it must still be at least
    // 1.188, so a pop that began again from 1 would fail.
    EXPECT_GE(label.GetNode().GetLocalScale().x, reached * 0.99f);
    // Half a second outlasts the 0.4 s pop, so the label must be back at its resting scale.
    StepSeconds(0.5f);
    EXPECT_FLOAT_EQ(label.GetNode().GetLocalScale().x, 1.0f);
}

TEST_F(Screens, TheCountdownShowsMinutesAndSecondsAndWarnsFromTenSeconds) {
    PlayLevel(2, test::kSingle, 1);
    Text& time = *Play().timeText;
    const Color before = time.GetColor();
    // UpdateTime is called directly and no frame is stepped before the checks, so the game's own
    // countdown cannot change the label in between. 65 seconds split into 1 minute and 5 seconds.
    Play().UpdateTime(65.0f);
    EXPECT_EQ(time.GetText(), "HARD MODE: 01:05");
    EXPECT_EQ(time.GetColor(), before);
    // Seconds are rounded to the nearest: 10.6 shows as 11 and does not warn yet.
    Play().UpdateTime(10.6f);
    EXPECT_EQ(time.GetText(), "HARD MODE: 00:11");
    EXPECT_EQ(time.GetColor(), before);
    EXPECT_FALSE(Play().timeWarning->IsActiveSelf());
    // 10.4 is still above ten, yet it shows as 10 and warns: the warning agrees with the number
    // the player reads.
    Play().UpdateTime(10.4f);
    EXPECT_EQ(time.GetText(), "HARD MODE: 00:10");
    EXPECT_EQ(time.GetColor(), Play().redColor);
    EXPECT_TRUE(Play().timeWarning->IsActiveSelf());
}

TEST_F(Screens, ALostLevelShowsGameOverReplayItsEffectAndNoRating) {
    PlayLevel(2, test::kFacingPair, 1);
    // The two cubes block each other, so no tap can clear one, and five bumps use up the whole
    // error limit.
    for (int i = 0; i < 5; ++i) {
        TapCubeWhenTouchable(Cube(0));
    }
    StepUntil([&] { return End().IsShown(); });
    StepSeconds(3.0f);
    EXPECT_EQ(End().titleText->GetText(), "GAME OVER");
    EXPECT_EQ(End().nextButtonText->GetText(), "REPLAY");
    EXPECT_TRUE(End().loseEffects[0]->IsActiveSelf());
    EXPECT_EQ(End().scoreRatingText->GetText(), "RATING: ---");
    EXPECT_EQ(End().scoreText->GetText(), "SCORE: 0");
    EXPECT_EQ(Play().invalidMoveLimitText->GetText(), "ERROR LIMIT: 0");
    EXPECT_EQ(Play().invalidMoveLimitText->GetColor(), Play().redColor);
}

class RatingPrompt : public Screens, public ::testing::WithParamInterface<int> {};

TEST_P(RatingPrompt, OpensAfterAWinOfLevelFiveOrFifteenWhileUnrated) {
    const int level = GetParam();
    PlayLevel(level, test::kSingle, level - 1);
    TapCube(Cube(0));
    StepUntil([&] { return End().IsShown(); });
    StepSeconds(0.5f);
    // Comparing with the condition covers both outcomes: for level 4 the popup must stay hidden,
    // for 5 and 15 it must be open.
    EXPECT_EQ(Shown("RatePopup"), level == 5 || level == 15);
}

INSTANTIATE_TEST_SUITE_P(Levels, RatingPrompt, ::testing::Values(4, 5, 15));

TEST_F(Screens, OnceRatedThePromptAndTheRateButtonAreGone) {
    std::vector<std::string> opened;
    PlayLevel(5, test::kSingle, 4);
    // Catches the address in a list instead of opening it; returning true reports the opening as
    // successful.
    Runtime().GetPlatform().GetDevice().SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    TapCube(Cube(0));
    StepUntil([&] { return End().IsShown(); });
    StepSeconds(0.5f);
    ASSERT_TRUE(Shown("RatePopup"));
    Press("RateNowButton");
    StepSeconds(1.0f);
    EXPECT_EQ(Pref("is_rated"), 1);
    EXPECT_EQ(opened, std::vector<std::string>{"market://details?id=com.cubefly.game"});
    PressAndReload("NextButton");
    StepUntilPlaying();
    // Play() looks the panel up again here, because the reload has built a new one; a reference
    // kept from before NextButton would point to the old panel.
    EXPECT_FALSE(Play().rateButton->IsActiveSelf());
}

TEST_F(Screens, ARandomHardLevelIsNamedSoOnTheEndPanel) {
    Prefer("hard_mode", 1);
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 31);  // everything completed: random from here on
    // The highest completed level equals the last one, 31, so no next level is left and the start
    // button leads to a random one. Both levels it can draw from here are single cubes, so one tap
    // wins either.
    UseLevels({{30, test::kSingle}, {31, test::kSingle}}, 31);
    Boot();
    Press("StartButton");
    StepUntilPlaying();
    TapCube(Cube(0));
    StepUntil([&] { return End().IsShown(); });
    EXPECT_EQ(End().levelText->GetText(), "LEVEL: RANDOM (HARD MODE)");
    EXPECT_EQ(Play().levelText->GetText(), "RANDOM");
}

TEST_F(Screens, TheScoresCountUpOnTheirFrameSchedule) {
    // 990 plus the 10 points of this win gives the total of 1000, while the high score of 100 is
    // not beaten and must end unchanged.
    Prefer("total_score", 990);
    Prefer("high_score", 100);
    PlayLevel(2, test::kSingle, 1);
    StepSeconds(2.0f);  // slow: a GOOD win of 10 points
    TapCube(Cube(0));
    ASSERT_EQ(Game().GetScore(), 10);
    StepUntil([&] { return End().IsShown(); });
    // Maps each final text to the first frame that showed it, counted from the step after the end
    // panel appears. A label that never gets there has no entry, reads as 0 below and fails its
    // check.
    std::map<std::string, int> firstShown;
    // 120 frames leave room beyond the latest expected one, 88.
    for (int frame = 1; frame <= 120; ++frame) {
        Step();
        for (const auto& [label, target] : {std::pair{End().totalScoreText, "TOTAL SCORE: 1000"},
                                            std::pair{End().highScoreText, "HIGH SCORE: 100"},
                                            std::pair{End().scoreText, "SCORE: 10"}}) {
            if (label->GetText() == target && !firstShown.count(target)) {
                firstShown[target] = frame;
            }
        }
    }
    EXPECT_EQ(firstShown["TOTAL SCORE: 1000"], 88);
    EXPECT_EQ(firstShown["HIGH SCORE: 100"], 61);
    EXPECT_EQ(firstShown["SCORE: 10"], 35);
}

TEST_F(Screens, BatterySavingAnnouncesItselfAtEverySwitchOn) {
    PlayLevel(2, test::kSingle, 1);
    Press("SettingButton");
    StepSeconds(0.5f);
    ASSERT_TRUE(Shown("SettingPopup"));
    auto* popup = PopupNode("SettingPopup")->GetComponent<SettingPopup>();
    EXPECT_THAT(popup->version->GetText(), ::testing::StartsWith("0."));
    const Node& battery = popup->batterySavingSwitch->GetNode();
    // The second round proves that the notice comes back at each switching on, not just the first
    // time.
    for (int round = 0; round < 2; ++round) {
        Press(battery);
        StepSeconds(0.3f);
        EXPECT_TRUE(SettingUtils::IsBatterySaving());
        // An interval of 2 presents a frame at every second screen refresh, for example 30 times a
        // second on a 60 Hz screen.
        EXPECT_EQ(Runtime().GetPlatform().GetDevice().GetVSyncInterval(), 2);
        ASSERT_TRUE(Shown("NotifyPopup")) << "round " << round;
        // Closed before the switch is pressed again, so a notice seen later must have been opened
        // anew.
        Press("OkButton");
        StepSeconds(0.6f);
        Press(battery);  // off: no notice
        StepSeconds(0.3f);
        EXPECT_FALSE(SettingUtils::IsBatterySaving());
        EXPECT_FALSE(Shown("NotifyPopup"));
    }
    // The dark background switch only stores the choice.
    const Color before = Game().GetBgColor();
    Press(popup->darkBackgroundSwitch->GetNode());
    StepSeconds(0.3f);
    EXPECT_EQ(Pref("dark_bg"), 1);
    EXPECT_EQ(Game().GetBgColor(), before);
}

// Rating opens the store's page of the app's own id, and only of an id in the
// store's syntax: letters, digits and '_' in two or more segments joined by
// '.', each segment opening with a letter. Anything more never reaches the address.
TEST(RateUtilsTest, OpensTheStorePageOnlyForAStoreId) {
    struct Case {
        const char* id;
        bool opens;
    };
    // The accepted ids show that capitals, digits and '_' are fine after a segment's first letter,
    // and that two one-letter segments are enough. Among the refused, the id with 'ä' shows that
    // only ASCII letters count.
    const Case cases[] = {
        {"com.cubefly.game", true},
        {"a.b", true},
        {"Com.Example_2.app_", true},
        {"com.cubefly.game&referrer=utm_source%3Dother", false},
        {"com.cubefly.game?id=com.other.app", false},
        {"com.cubefly.game#top", false},
        {"com.cubefly.game/../other", false},
        {"cubefly", false},
        {"", false},
        {"com..game", false},
        {".com.game", false},
        {"com.game.", false},
        {"com.2game", false},
        {"_com.game", false},
        {"com.cube-fly", false},
        {"com.cubefly.gäme", false},
    };
    test::TempDir dir;
    // Rate() takes no arguments and works on the current run, so a context has to be alive while
    // it is called. The directory is declared first and therefore outlives the context that keeps
    // its data there.
    RunContext context(PlatformOptions{dir / "data", dir.Path(), false}, test::QuietServices());
    std::vector<std::string> opened;
    context.GetDevice().SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The list is emptied and the log capture made anew for each id, so the counts below
        // belong to this case alone.
        opened.clear();
        test::LogCapture log;
        context.GetDevice().SetAppIdentity("1.0", c.id);
        RateUtils::Rate();
        if (c.opens) {
            EXPECT_EQ(opened, std::vector<std::string>{std::string("market://details?id=") + c.id});
            EXPECT_TRUE(log.Errors().empty());
        } else {
            // The message is evaluated only when the expectation fails, and then the list has a
            // first element to print.
            EXPECT_TRUE(opened.empty()) << opened.front();
            // Has to stop the test on failure, because the next line reads the first error.
            ASSERT_EQ(log.Errors().size(), 1u);
            EXPECT_NE(log.Errors()[0].find(c.id), std::string::npos) << log.Errors()[0];
        }
    }
}

}  // namespace
}  // namespace cubefly
