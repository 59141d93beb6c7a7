/*
 * Plays a level with a stored theme index and works the theme picker through its on-screen
 * buttons, checking the stored index, the cube colour, the check marks and the analytics events.
 * PlayWithTheme has to come first in a test, because it stores preferences and levels before the
 * boot and hooks up the analytics listener only after it, so events holds what is reported from
 * then on. Tests about reporting close the picker before they look at events, since closing is the
 * moment a changed choice is reported.
 */
#include <gmock/gmock.h>

#include "engine/Material.h"
#include "engine/Node.h"
#include "game/Constants.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "scenes/GameScenes.h"
#include "screens/ColorButton.h"
#include "screens/ColorPanel.h"
#include "screens/PlayPanel.h"
#include "tests/game/GameScenario.h"
#include "tests/game/Levels.h"

namespace cubefly {
namespace {

using test::GameScenario;

// The picker of a level being played, opened and closed with its buttons.
class ThemePicker : public GameScenario {
protected:
    // Level 1 is stored as completed, so StartButton opens level 2, the facing pair, and the
    // tutorial stays out of the way.
    void PlayWithTheme(int storedIndex) {
        Prefer("is_tutorial_completed", 1);
        Prefer("highest_completed_level", 1);
        Prefer("theme_index", storedIndex);
        UseLevels({{1, test::kSingle}, {2, test::kFacingPair}}, 3);
        Boot();
        Runtime().GetAnalytics().SetListener(
            [this](const AnalyticsEvent& event) { events.push_back(event); });
        Press("StartButton");
        StepUntilPlaying();
    }
    ColorPanel& Picker() { return *PlayPanelOf(Game()).colorPanel; }
    const Node& ButtonOf(int theme) { return Picker().GetColorButtons().at(theme)->GetNode(); }
    // Adds the random mark to the selected buttons, so 1 means a single choice is shown whichever
    // kind it is, and two marks at once would give 2.
    int Marks() {
        int marks = Picker().randomCheckMark->IsActiveSelf() ? 1 : 0;
        for (const ColorButton* button : Picker().GetColorButtons()) {
            marks += button->IsSelected() ? 1 : 0;
        }
        return marks;
    }
    std::vector<AnalyticsEvent> events;
};

TEST_F(ThemePicker, ClosingWithTheIndexItOpenedWithReportsNothing) {
    PlayWithTheme(0);
    Press("ThemeButton");
    ASSERT_EQ(Picker().GetColorButtons().size(), Game().GetThemes().size());
    Press(ButtonOf(2));
    EXPECT_EQ(Pref("theme_index"), 2);
    EXPECT_EQ(Game().cubeMaterial->GetColor(), Game().GetThemes()[2].cubeColor);  // at once
    // Going from 0 to 2 and back to 0 leaves no net change, so the close below has nothing to
    // report.
    Press(ButtonOf(0));
    Press("CloseThemesButton");
    EXPECT_FALSE(Picker().GetNode().IsActiveSelf());
    EXPECT_TRUE(events.empty());
}

TEST_F(ThemePicker, ARandomChoiceIsReportedAs1000AndARepeatDoesNothing) {
    PlayWithTheme(1);
    Press("ThemeButton");
    Press(*Picker().randomCheckMark->GetParent());
    EXPECT_EQ(Pref("theme_index"), Constants::RandomThemeIndex);
    const Color applied = Game().cubeMaterial->GetColor();
    // Five repeats, because one new random pick could land on the same colour by chance and go
    // unnoticed.
    for (int i = 0; i < 5; ++i) {
        Press(*Picker().randomCheckMark->GetParent());  // already random: no new pick
        EXPECT_EQ(Game().cubeMaterial->GetColor(), applied);
    }
    Press("CloseThemesButton");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "select_theme");
    EXPECT_EQ(events[0].parameters,
              (std::vector<AnalyticsParameter>{AnalyticsParameter::Integer("theme_index", 1000)}));
}

TEST_F(ThemePicker, TheMarkedThemeIgnoresItsButton) {
    PlayWithTheme(3);
    Press("ThemeButton");
    const Color before = Game().cubeMaterial->GetColor();
    Press(ButtonOf(3));
    EXPECT_EQ(Pref("theme_index"), 3);
    EXPECT_EQ(Game().cubeMaterial->GetColor(), before);
    Press("CloseThemesButton");
    EXPECT_TRUE(events.empty());
}

struct MarkCase {
    const char* name;
    int stored;
    int marks;
};

class ThemeMarks : public ThemePicker, public ::testing::WithParamInterface<MarkCase> {};

TEST_P(ThemeMarks, ExactlyOneForAValidIndexOrRandomNoneBeyondTheLast) {
    PlayWithTheme(GetParam().stored);
    Press("ThemeButton");
    EXPECT_EQ(Marks(), GetParam().marks);
}

// Index 9 counts as the last theme and 10 as the first beyond it, so both numbers must move when
// the number of themes changes.
INSTANTIATE_TEST_SUITE_P(Cases, ThemeMarks,
                         ::testing::Values(MarkCase{"First", 0, 1}, MarkCase{"Last", 9, 1},
                                           MarkCase{"Random", 1000, 1},
                                           MarkCase{"PastTheLast", 10, 0}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace cubefly
