/*
 * Checks the timed and screen-dependent effects of the interface by stepping an engine frame by
 * frame and reading node scales, alphas, flags and sizes after the steps. Time moves only through
 * those steps, so a moment in seconds maps to a known frame and schedules can be checked to the
 * frame. The fixtures build small node trees on a shared canvas, attach the component under test
 * and set its public fields by hand. Tests with a schedule look just before and just after each
 * expected change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/GroupAlpha.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"
#include "screens/BlinkMessage.h"
#include "screens/CameraSizeByScreenWidth.h"
#include "screens/FitToText.h"
#include "screens/PulseBeats.h"
#include "screens/ScaleByScreenWidth.h"
#include "screens/ScaleToFit.h"
#include "screens/SineScale.h"
#include "screens/TutorialText.h"
#include "screens/UISineScale.h"
#include "tests/ui/UiFixture.h"

namespace cubefly {
namespace {

using test::kDt;

class Effects : public test::UiFixture {
protected:
    // Rounds to the nearest frame, because the float quotient can fall just under a whole number
    // and truncating would then give one frame too few.
    int Frame(float seconds) const { return static_cast<int>(std::lround(seconds / kDt)); }
};

// --- Blink message -------------------------------------------------------------

class Blink : public Effects {
protected:
    // Puts the group, the label and the message on one node and links them, then steps one frame
    // so that the components have run once before a test calls Show.
    Blink() {
        Node* node = Box(canvasNode, "blink", {0, 800}, {1080, 300});
        group = node->AddComponent<GroupAlpha>();
        label = node->AddComponent<Text>();
        blink = node->AddComponent<BlinkMessage>();
        blink->canvasGroup = group;
        blink->text = label;
        engine.Step(kDt);
    }

    struct Sample {
        float alpha;
        bool enabled;
    };
    // Steps `frames` frames, recording the alpha and the label's flag after each.
    std::vector<Sample> Run(int frames) {
        std::vector<Sample> samples;
        for (int i = 0; i < frames; ++i) {
            engine.Step(kDt);
            // Sample i is the state after frame i + 1, which is why the tests read frame f at
            // samples[f - 1].
            samples.push_back({group->GetAlpha(), label->IsEnabled()});
        }
        return samples;
    }
    // Frames (counted from 1 after the show) at which the label's flag changed.
    static std::vector<int> Flips(const std::vector<Sample>& samples) {
        std::vector<int> flips;
        // Show leaves the label enabled, so that is the state before frame 1; a label already
        // disabled in the first sample counts as a flip at frame 1.
        bool enabled = true;
        for (size_t i = 0; i < samples.size(); ++i) {
            if (samples[i].enabled != enabled) {
                flips.push_back(static_cast<int>(i) + 1);
                enabled = samples[i].enabled;
            }
        }
        return flips;
    }

    GroupAlpha* group = nullptr;
    Text* label = nullptr;
    BlinkMessage* blink = nullptr;
};

// The schedule under test: fade in until 0.3 s, hold until 0.6 s, flip the label every 0.15 s ten
// times, the last at 0.6 + 9 * 0.15 = 1.95 s, then fade out from 2.1 s to 2.4 s.
TEST_F(Blink, FadesInBlinksTenTimesAndFadesOut) {
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f) << "invisible until shown";
    blink->Show("COMPLETED");
    EXPECT_EQ(label->GetText(), "COMPLETED");
    const std::vector<Sample> samples = Run(Frame(3.0f));

    // The sample one frame before the fade ends; together with the next check it pins the end of
    // the fade to a single frame.
    EXPECT_LT(samples[Frame(0.3f) - 2].alpha, 1.0f);
    EXPECT_FLOAT_EQ(samples[Frame(0.3f) - 1].alpha, 1.0f) << "faded in at 0.3 s";
    std::vector<int> expected;
    for (int i = 0; i < 10; ++i) {
        expected.push_back(Frame(0.6f + 0.15f * static_cast<float>(i)));
    }
    EXPECT_EQ(Flips(samples), expected) << "flips at 0.6, 0.75, ..., 1.95 s";
    // Blinking switches the label's enabled flag and leaves the group's alpha at 1 throughout.
    for (int f = Frame(0.3f); f <= Frame(2.1f); ++f) {
        EXPECT_FLOAT_EQ(samples[f - 1].alpha, 1.0f) << "frame " << f;
    }
    EXPECT_LT(samples[Frame(2.25f) - 1].alpha, 1.0f);
    EXPECT_GT(samples[Frame(2.25f) - 1].alpha, 0.0f);
    EXPECT_FLOAT_EQ(samples[Frame(2.4f) - 1].alpha, 0.0f) << "faded out at 2.4 s";
    EXPECT_TRUE(samples.back().enabled) << "ten flips leave the label enabled";
    EXPECT_EQ(blink->GetBlinkCount(), 10);
}

TEST_F(Blink, ASecondShowRestartsFromTheBeginning) {
    blink->Show("FIRST");
    // 0.7 s lies between the first flip at 0.6 s and the second at 0.75 s.
    Run(Frame(0.7f));  // one flip done: the label is hidden
    ASSERT_FALSE(label->IsEnabled());
    blink->Show("SECOND");
    EXPECT_FLOAT_EQ(group->GetAlpha(), 0.0f);
    EXPECT_TRUE(label->IsEnabled());
    EXPECT_EQ(blink->GetBlinkCount(), 0);
    EXPECT_EQ(label->GetText(), "SECOND");

    const std::vector<Sample> samples = Run(Frame(3.0f));
    std::vector<int> expected;
    for (int i = 0; i < 10; ++i) {
        expected.push_back(Frame(0.6f + 0.15f * static_cast<float>(i)));
    }
    // Left running, the first schedule would add a flip 0.05 s after the second show, since its
    // next one was due at 0.75 s and 0.7 s had passed.
    EXPECT_EQ(Flips(samples), expected) << "only the second schedule blinks";
    // The first would have faded out from 1.4 to 1.7 s after the second show.
    EXPECT_FLOAT_EQ(samples[Frame(1.6f) - 1].alpha, 1.0f);
    EXPECT_FLOAT_EQ(samples[Frame(2.4f) - 1].alpha, 0.0f);
}

// --- Sine pulse ----------------------------------------------------------------

template <class T>
class Pulse : public Effects {};
using PulseTypes = ::testing::Types<SineScale, UISineScale>;
// Runs each typed test below once with SineScale and once with UISineScale, so both must keep the
// same timing and stop behaviour.
TYPED_TEST_SUITE(Pulse, PulseTypes);

// The fixture is a template here, so its members need this-> and the AddComponent call needs the
// template keyword to compile.
TYPED_TEST(Pulse, StopWaitsForTheEndOfTheCycleAndLeavesExactlyTheRestScale) {
    Node* node = this->Box(this->canvasNode, "pulse", {0, 0}, {100, 100});
    // A rest scale other than 1, different on x and y, shows that the pulse multiplies the node's
    // own scale and returns to it.
    const glm::vec3 rest{2.0f, 3.0f, 1.0f};
    node->SetLocalScale(rest);
    auto* pulse = node->template AddComponent<TypeParam>();
    pulse->startOnAwake = true;
    this->engine.Step(kDt);
    // IsStarting stays true for as long as the pulse runs, not just at its beginning.
    EXPECT_TRUE(pulse->IsStarting());

    // A quarter into a cycle the scale is at its peak, 1.1 times the rest.
    this->StepSeconds(0.25f - kDt);
    EXPECT_NEAR(node->GetLocalScale().x, 2.2f, 1e-3f);

    // Stopped just after the next cycle has begun, it runs that cycle out.
    this->StepSeconds(0.76f);
    // About 1.01 s have passed since the start, so a second cycle of one second has only just
    // begun. The assertion makes sure of this, as the timings below depend on it.
    ASSERT_LT(pulse->GetAngle(), 0.2f);
    int stops = 0;
    glm::vec3 atStop{0.0f};
    pulse->StopEffect([&] {
        ++stops;
        atStop = node->GetLocalScale();
    });
    // The stop was asked for about 0.01 s into the cycle: 0.9 s later the cycle is still running,
    // and a further 0.1 s takes it to its end.
    this->StepSeconds(0.9f);
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(pulse->IsStarting());
    this->StepSeconds(0.1f);
    EXPECT_EQ(stops, 1);
    // The scale was copied inside the callback, so this shows that the rest scale is restored
    // before the callback runs, not after it.
    EXPECT_EQ(atStop, rest) << "exactly the rest scale when the callback runs";
    EXPECT_FALSE(pulse->IsStarting());
    this->StepSeconds(1.0f);
    EXPECT_EQ(node->GetLocalScale(), rest);
    EXPECT_EQ(stops, 1);

    // Starting again forgets the stop; the callback stays for the next one.
    pulse->StartEffect();
    // Two seconds pass the end of at least one cycle, where a stop still pending would have ended
    // the pulse.
    this->StepSeconds(2.0f);
    EXPECT_TRUE(pulse->IsStarting());
}

// Two beats at one cycle a second last 2 s, so the checks fall at about 1.9 s, still pulsing, and
// 2.1 s, at rest.
TEST_F(Effects, ACallToActionBeatsItsBeatsAtEachShowThenRestsStill) {
    Node* panel = Box(canvasNode, "panel", {0, 0}, {200, 200});
    Node* node = Box(panel, "button", {0, 0}, {100, 100});
    auto* pulse = node->AddComponent<UISineScale>();  // one cycle a second
    auto* beats = node->AddComponent<PulseBeats>();
    beats->pulse = pulse;
    beats->beats = 2;
    engine.Step(kDt);
    EXPECT_TRUE(pulse->IsStarting());
    StepSeconds(1.9f);
    EXPECT_TRUE(pulse->IsStarting()) << "inside the second beat";
    StepSeconds(0.2f);
    EXPECT_FALSE(pulse->IsStarting());
    EXPECT_EQ(node->GetLocalScale(), glm::vec3(1.0f)) << "at rest after its beats";
    // A long wait without a new show, to see that the beats do not start again by themselves.
    StepSeconds(3.0f);
    EXPECT_EQ(node->GetLocalScale(), glm::vec3(1.0f));

    // Hidden mid-beat and shown again: the beats start over from the rest.
    panel->SetActive(false);
    // The panel is toggled, not the button itself, so the beats must follow activation that comes
    // from a parent.
    panel->SetActive(true);
    engine.Step(kDt);
    EXPECT_TRUE(pulse->IsStarting());
    StepSeconds(0.5f);
    panel->SetActive(false);
    panel->SetActive(true);
    // 2.4 s after the earlier show but only 1.9 s after the latest: beats still counted from the
    // earlier one would have ended by now.
    StepSeconds(1.9f);
    EXPECT_TRUE(pulse->IsStarting()) << "two beats counted from the second show";
    StepSeconds(0.3f);
    EXPECT_FALSE(pulse->IsStarting());
    EXPECT_EQ(node->GetLocalScale(), glm::vec3(1.0f));
}

// --- Screen fitting ------------------------------------------------------------

struct FitCase {
    const char* name;
    glm::ivec2 screen;
    bool inverted;
    // The screen's width/height ratio divided by the reference's, clamped to 0.5 to 2, or one over
    // that when inverted.
    float nodeScale;   // times the original
    // The original size divided by the same clamped factor; the inverted flag belongs to the
    // node's scaler and does not touch it.
    float cameraSize;  // from an original of 10
};

TEST_F(Effects, FittingFollowsTheScreenAgainstTheReferenceRatio) {
    auto* reference =
        engine.CreateNode("scaler")->AddComponent<Canvas>(glm::vec2(1000.0f, 2000.0f));
    // The reference ratio is 1000 / 2000 = 0.5. A 1000 x 2500 screen has 0.4, so the factor is 0.4
    // / 0.5 = 0.8: the node gets 0.8, or 1 / 0.8 = 1.25 inverted, and the camera 10 / 0.8 = 12.5.
    // At 2000 x 1000 the factor 2 / 0.5 = 4 is cut to 2, and at 100 x 2000 the factor 0.1 is
    // raised to 0.5.
    const std::vector<FitCase> cases = {
        {"taller screen", {1000, 2500}, false, 0.8f, 12.5f},
        {"taller screen, inverted", {1000, 2500}, true, 1.25f, 12.5f},
        {"the reference ratio", {500, 1000}, false, 1.0f, 10.0f},
        {"four times wider, clamped at 2", {2000, 1000}, false, 2.0f, 5.0f},
        {"far narrower, clamped at 0.5", {100, 2000}, true, 2.0f, 20.0f},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine.SetScreenSize(1000, 2000);
        // Held in an optional so that the batch can be ended by the reset below, after the fields
        // are set and before the first step.
        std::optional<Engine::ActivationBatch> build(engine);  // as a scene is built
        Node* node = engine.CreateNode("fitted");
        node->SetLocalScale({2.0f, 4.0f, 1.0f});
        auto* scaler = node->AddComponent<ScaleByScreenWidth>();
        scaler->canvasScaler = reference;
        scaler->inverted = c.inverted;
        Node* cameraNode = engine.CreateNode("camera");
        auto* camera = cameraNode->AddComponent<Camera>();
        camera->SetProjection(Camera::Projection::Orthographic);
        camera->SetOrthographicSize(10.0f);
        cameraNode->AddComponent<CameraSizeByScreenWidth>()->canvasScaler = reference;
        build.reset();
        engine.Step(kDt);
        EXPECT_FLOAT_EQ(node->GetLocalScale().x, 2.0f) << "the reference screen at first";

        // The size changes after the components have already run, so they must notice a resize and
        // not just measure once at the start.
        engine.SetScreenSize(c.screen.x, c.screen.y);
        engine.Step(kDt);
        EXPECT_FLOAT_EQ(node->GetLocalScale().x, 2.0f * c.nodeScale);
        EXPECT_FLOAT_EQ(node->GetLocalScale().y, 4.0f * c.nodeScale);
        EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), c.cameraSize);
        // Both nodes go before the next case sets the screen back, while the reference canvas is
        // shared by all the cases.
        node->Destroy();
        cameraNode->Destroy();
    }
}

// canvasScaler is left null on both components. The 1000 x 2500 screen is one that would change
// both values if a reference were set, as the test above shows.
TEST_F(Effects, FittingWithoutACanvasScalerLeavesItsNodeAlone) {
    Node* node = engine.CreateNode("fitted");
    node->SetLocalScale({3.0f, 3.0f, 3.0f});
    node->AddComponent<ScaleByScreenWidth>();
    auto* camera = node->AddComponent<Camera>();
    camera->SetOrthographicSize(7.0f);
    node->AddComponent<CameraSizeByScreenWidth>();
    engine.SetScreenSize(1000, 2500);
    StepSeconds(0.1f);
    EXPECT_EQ(node->GetLocalScale(), glm::vec3(3.0f));
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 7.0f);
}

// --- Tutorial caption ------------------------------------------------------------

TEST_F(Effects, TutorialTextFadesInAtItsHeightAndOutBeforeDeactivating) {
    Node* node = Box(canvasNode, "caption", {0, 0}, {1000, 200});
    // Inactive before its components are added, so that it is Show that has to activate it.
    node->SetActive(false);
    auto* caption = node->AddComponent<TutorialText>();
    caption->text = node->AddComponent<Text>();
    caption->canvasGroup = node->AddComponent<GroupAlpha>();

    caption->Show(-300.0f, "Tap a cube to fly it out");
    EXPECT_TRUE(node->IsActiveSelf());
    EXPECT_EQ(caption->text->GetText(), "Tap a cube to fly it out");
    // The height given to Show sets only y; x keeps the 0 it had.
    EXPECT_EQ(node->GetRect()->anchoredPosition, glm::vec2(0.0f, -300.0f));
    EXPECT_FLOAT_EQ(caption->canvasGroup->GetAlpha(), 0.0f);
    // The fade lasts 0.2 s: part way at 0.1 s, complete one more 0.1 s later.
    StepSeconds(0.1f);
    EXPECT_GT(caption->canvasGroup->GetAlpha(), 0.0f);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(caption->canvasGroup->GetAlpha(), 1.0f);

    caption->Hide();
    StepSeconds(0.1f);
    EXPECT_TRUE(node->IsActiveSelf());
    // Shown again while it fades out: the old fade no longer hides it.
    caption->Show(100.0f, "Drag to turn the block");
    // Longer than the 0.1 s the interrupted fade-out had left, so its end would have shown up by
    // now as an inactive node.
    StepSeconds(0.5f);
    EXPECT_TRUE(node->IsActiveSelf());
    EXPECT_FLOAT_EQ(caption->canvasGroup->GetAlpha(), 1.0f);

    caption->Hide();
    StepSeconds(0.2f);
    EXPECT_FALSE(node->IsActiveSelf());
    EXPECT_FLOAT_EQ(caption->canvasGroup->GetAlpha(), 0.0f);
}

// --- Cards that hold their text, groups that fit their room ---------------------

// A card grows with its wrapped message, up to what its parent leaves, and
// past that its label shrinks to fit.
TEST_F(Effects, ACardGrowsWithItsTextUpToItsParent) {
    // The card's height is fixedHeight plus the wrapped text's height, which counts as at least
    // minTextHeight, and is capped at the room's height less parentMargin on both sides.
    Node* room = Box(canvasNode, "room", {0, 0}, {1080, 1000});
    Node* card = room->CreateChild("card");
    card->AddRect().sizeDelta = {900, 400};
    Node* labelNode = card->CreateChild("text");
    UIRect& labelRect = labelNode->AddRect();
    labelRect.anchorMin = labelRect.anchorMax = labelRect.pivot = {0.5f, 1.0f};
    labelRect.sizeDelta = {800, 100};
    auto* label = labelNode->AddComponent<Text>("Short", 60.0f);
    label->SetWrap(true);
    label->SetMinFontSize(30.0f);
    auto* fit = card->AddComponent<FitToText>();
    fit->text = label;
    fit->fixedHeight = 300.0f;
    fit->minTextHeight = 100.0f;
    engine.Step(kDt);
    // One short line is lower than the least text height, so the card is 300 + 100 = 400 high.
    EXPECT_FLOAT_EQ(card->GetRect()->sizeDelta.y, 400.0f) << "a short text: the least height";

    std::string words;
    for (int i = 0; i < 12; ++i) {
        words += "several words ";
    }
    label->SetText(words);
    engine.Step(kDt);
    // Lines are counted at the label's full width of 800 and full font size, since the card is
    // expected to grow before the font shrinks.
    const float lines = static_cast<float>(label->GetLayout(800.0f).lines.size());
    ASSERT_GT(lines, 2.0f);
    const float lineHeight = label->GetFont()->GetVMetrics(60.0f).LineHeight();
    EXPECT_NEAR(card->GetRect()->sizeDelta.y, 300.0f + lines * lineHeight, 0.5f);
    EXPECT_TRUE(label->Fits(RectLayout::Compute(*labelNode)->LocalSize()));

    // Four times the words no longer fit in the 1000 high room, so the card stops at its cap and
    // the font has to drop below 60.
    label->SetText(words + words + words + words);
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(card->GetRect()->sizeDelta.y, 1000.0f - 2.0f * fit->parentMargin);
    const glm::vec2 box = RectLayout::Compute(*labelNode)->LocalSize();
    EXPECT_TRUE(label->Fits(box));
    EXPECT_LT(label->GetLayout(box).fontSize, 60.0f);
}

// The scale is the smaller of the two room-to-group ratios, capped by maxScale. An 800 x 800 group
// in a 1000 x 400 room gives min(1.25, 0.5) = 0.5.
TEST_F(Effects, AGroupScalesDownToItsRoomAndUpOnlyAsFarAsAllowed) {
    Node* room = Box(canvasNode, "room", {0, 0}, {1000, 400});
    Node* group = room->CreateChild("group");
    group->AddRect().sizeDelta = {800, 800};
    group->AddComponent<ScaleToFit>();
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(group->GetLocalScale().x, 0.5f);
    room->GetRect()->sizeDelta = {1000, 2000};
    engine.Step(kDt);
    // The room now allows min(1.25, 2.5) = 1.25, but with maxScale untouched the group does not
    // grow past its own size.
    EXPECT_FLOAT_EQ(group->GetLocalScale().y, 1.0f);
    group->GetComponent<ScaleToFit>()->maxScale = 2.0f;  // the width allows 1.25
    engine.Step(kDt);
    EXPECT_FLOAT_EQ(group->GetLocalScale().x, 1.25f);
}

}  // namespace
}  // namespace cubefly
