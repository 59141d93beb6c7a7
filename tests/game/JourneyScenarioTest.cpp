/*
 * Plays whole stretches of the game through its buttons and cubes, and checks what the panels, the
 * preferences and the log show afterwards. Each test sets levels and preferences first, boots, and
 * then acts. Panels are looked up through the current game on every call, because a reload brings
 * a new GameManager with it. Interstitials are judged by counting a log line.
 */
#include <gmock/gmock.h>

#include "engine/Node.h"
#include "engine/ui/Text.h"
#include "platform/Preferences.h"
#include "scenes/GameScenes.h"
#include "screens/EndPanel.h"
#include "screens/PlayPanel.h"
#include "screens/StartPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;

// Has to match the wording the game logs. The tests that expect a count of 0 would pass with any
// other text; the one that expects 1 shows that it still matches.
constexpr const char* kInterstitialShown = "Showing interstitial ad.";

class Journey : public GameScenario {
protected:
    PlayPanel& Play() { return PlayPanelOf(Game()); }
    EndPanel& End() { return EndPanelOf(Game()); }
    bool Shown(const char* popup) {
        // Popups hang under UIManager in the persistent scene, not in the game scene that a reload
        // replaces.
        return GetEngine()
            .GetPersistentScene()
            .FindRoot("UIManager")
            ->FindChild(popup)
            ->IsActiveSelf();
    }
    // Plays the tutorial as its hand leads: each target in turn.
    void PlayTutorial() {
        StepUntilPlaying();
        // Four taps complete the tutorial: callers go straight on to wait for the end panel.
        // Waiting for the hand before each tap keeps a tap from coming before its target is set.
        for (int step = 0; step < 4; ++step) {
            StepUntil([&] { return Game().tutorialHand->IsActiveSelf(); });
            Tap(ScreenPointOf(*Game().GetTargetCube()));
        }
    }
    void LoseByErrors() {
        // Cube 0 has to be blocked, so that each tap is an error and the cube is still there for
        // the next. Five taps take the limit from 5 to 0.
        for (int i = 0; i < 5; ++i) {
            TapCubeWhenTouchable(Cube(0));
        }
        StepUntil([&] { return End().IsShown(); });
    }
};

TEST_F(Journey, AFirstRunFromTheTutorialThroughALossAReplayAndHome) {
    // Only level 2 is replaced; 1 and 3 are copied from the shipped set, so the tutorial played
    // here is the shipped one. With no preferences stored, this is a first run.
    UseLevels({{2, test::kFacingPair}}, 3);
    Boot();
    // The tutorial opens straight away, without the start panel.
    EXPECT_FALSE(StartPanelOf(Game()).GetNode().IsActiveSelf());
    PlayTutorial();
    EXPECT_EQ(Play().levelText->GetText(), "LEVEL 1");
    StepUntil([&] { return End().IsShown(); });
    EXPECT_EQ(End().titleText->GetText(), "COMPLETED");
    EXPECT_EQ(End().levelText->GetText(), "LEVEL: 1");
    EXPECT_EQ(End().nextButtonText->GetText(), "NEXT");
    EXPECT_TRUE(End().winEffects[0]->IsActiveSelf());  // the tutorial's is always the first
    EXPECT_FALSE(Shown("RatePopup"));
    StepSeconds(1.5f);
    EXPECT_THAT(End().scoreRatingText->GetText(), ::testing::StartsWith("RATING: SUPER"));

    PressAndReload("NextButton");
    StepUntilPlaying();
    EXPECT_EQ(Play().levelText->GetText(), "LEVEL 2");
    EXPECT_EQ(Play().invalidMoveLimitText->GetText(), "ERROR LIMIT: 5");
    LoseByErrors();
    EXPECT_EQ(End().titleText->GetText(), "GAME OVER");
    EXPECT_EQ(End().nextButtonText->GetText(), "REPLAY");

    // The same button now replays: the level stays 2 and the error limit is back at 5.
    PressAndReload("NextButton");
    StepUntilPlaying();
    EXPECT_EQ(Game().GetCurrentLevel(), 2);
    EXPECT_EQ(Play().invalidMoveLimitText->GetText(), "ERROR LIMIT: 5");

    PressAndReload("HomeButton");
    EXPECT_TRUE(StartPanelOf(Game()).GetNode().IsActiveSelf());
    EXPECT_EQ(StartPanelOf(Game()).levelInfo->GetText(), "LEVEL 2");
    EXPECT_EQ(StartPanelOf(Game()).totalScoreText->GetText(), std::to_string(Pref("total_score")));
    // Keeps the comparison above from passing on two zeros.
    EXPECT_GT(Pref("total_score"), 0);
}

TEST_F(Journey, TheTutorialsWinRequestsNoInterstitial) {
    KeepFullScreenAds();
    Boot();
    PlayTutorial();
    StepUntil([&] { return End().IsShown(); });
    // Leaves a second for a late request to show up in the log.
    StepSeconds(1.0f);
    EXPECT_EQ(log_.Count(kInterstitialShown), 0u);
}

// A level's end changes the total score, the high score and the level
// reached in one frame: one write of one file, with all three in it.
TEST_F(Journey, ALevelsEndIsOneWriteOfTheWholeRecord) {
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 1);
    UseLevels({{2, test::kSingle}}, 3);
    Boot();
    Press("StartButton");
    StepUntilPlaying();
    Preferences& prefs = Runtime().GetPlatform().Prefs();
    // Writes out whatever is still pending, so that the count taken next is raised only by the
    // level's end.
    prefs.Flush();
    const size_t before = prefs.WriteCount();
    TapCube(Cube(0));
    ASSERT_EQ(Game().GetGameState(), GameState::EndGame);
    prefs.Flush();
    EXPECT_EQ(prefs.WriteCount(), before + 1);
    // Parsed from the file itself rather than read through the game, to check what was really
    // stored.
    std::map<std::string, int, std::less<>> stored;
    std::string error;
    ASSERT_TRUE(Preferences::Parse(test::ReadFile(prefs.File()), stored, error)) << error;
    EXPECT_EQ(stored.at("highest_completed_level"), 2);
    EXPECT_GT(stored.at("total_score"), 0);
    // No scores were stored before this run, so the first one is both the total and the highest.
    EXPECT_EQ(stored.at("high_score"), stored.at("total_score"));
}

TEST_F(Journey, HomeDuringCompletedRequestsNoInterstitial) {
    KeepFullScreenAds();
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 1);
    UseLevels({{2, test::kSingle}}, 3);
    Boot();
    // Without this wait the count of 0 could simply mean that no ad was ready.
    StepSeconds(2.0f);  // the interstitial has loaded
    Press("StartButton");
    StepUntilPlaying();
    TapCube(Cube(0));
    // Makes sure the level has ended before home is pressed; the end panel is not waited for,
    // unlike in the next test.
    ASSERT_EQ(Game().GetGameState(), GameState::EndGame);
    PressAndReload("HomeButton");  // the play panel's, while "COMPLETED" blinks
    StepSeconds(1.0f);
    EXPECT_TRUE(StartPanelOf(Game()).GetNode().IsActiveSelf());
    EXPECT_EQ(log_.Count(kInterstitialShown), 0u);
}

TEST_F(Journey, TheEndPanelOfANumberedLevelRequestsAnInterstitial) {
    KeepFullScreenAds();
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 1);
    UseLevels({{2, test::kSingle}}, 3);
    Boot();
    StepSeconds(2.0f);
    Press("StartButton");
    StepUntilPlaying();
    TapCube(Cube(0));
    StepUntil([&] { return End().IsShown(); });
    // One more frame after the panel appears is enough for the request to be logged, exactly once.
    Step();
    EXPECT_EQ(log_.Count(kInterstitialShown), 1u);
}

TEST_F(Journey, ARewardedVideoGrantsFiveErrorsOnlyAfterThePopupHasHidden) {
    // KeepFullScreenAds is not called here: Boot switches off only the interstitial and app open
    // ads, so the rewarded video still plays.
    Prefer("is_tutorial_completed", 1);
    Prefer("highest_completed_level", 1);
    UseLevels({{2, test::kFacingPair}}, 3);
    Boot();
    StepSeconds(2.0f);  // the rewarded ad has loaded
    Press("StartButton");
    StepUntilPlaying();
    // One bump takes the limit from 5 to 4, which makes the reward visible as 4 + 5 = 9 at the
    // end.
    TapCubeWhenTouchable(Cube(0));
    ASSERT_EQ(Game().GetInvalidMoveLimit(), 4);
    Press("AddErrorsButton");
    StepSeconds(0.6f);
    ASSERT_TRUE(Shown("VideoRewardPopup"));
    Press("WatchButton");
    StepSeconds(6.0f);                           // the video counts down to its reward
    Press("Close");                              // the ad's close control
    // The reward is already earned here, but the limit must not change until the popup is gone.
    EXPECT_EQ(Game().GetInvalidMoveLimit(), 4);  // still hiding
    StepSeconds(1.0f);
    EXPECT_FALSE(Shown("VideoRewardPopup"));
    EXPECT_EQ(Game().GetInvalidMoveLimit(), 9);
    EXPECT_EQ(Play().invalidMoveLimitText->GetText(), "ERROR LIMIT: 9");
}

}  // namespace
}  // namespace cubefly
