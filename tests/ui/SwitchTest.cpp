/*
 * Runs a toggle switch through the real input path: queued presses hit a button on the track, the
 * button calls the switch, and stepped frames advance its animation. The fixture logs what the
 * owner is told, so tests can compare three moments that differ: the state flipping, the knob
 * moving and the callback firing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectLayout.h"
#include "screens/UISwitch.h"
#include "tests/ui/UiFixture.h"

namespace cubefly {
namespace {

using test::kDt;

class Switch : public test::UiFixture {
protected:
    Switch() {
        // A 200 × 100 track centred at (540, 960), its knob in the middle.
        Node* node = canvasNode->CreateChild("switch");
        node->AddRect().sizeDelta = {200, 100};
        border = node->AddComponent<Image>();
        Node* knob = node->CreateChild("knob");
        knob->AddRect().sizeDelta = {80, 80};
        circle = knob->AddComponent<Image>();
        sw = node->AddComponent<UISwitch>();
        sw->border = border;
        sw->circle = circle;
        node->AddComponent<Button>([this] { sw->OnClick(); });
        sw->onChange = [this](bool on) { changes.push_back(on); };
        // The first test steps no further frames, so the knob must already rest at -50 after this
        // one.
        engine.Step(kDt);
    }
    float KnobX() const { return circle->GetNode().GetRect()->anchoredPosition.x; }

    // At rest the 80-wide knob spans 450 to 530 when off and 550 to 630 when on, so a press at x =
    // 540 lands on bare track either way.
    static constexpr glm::vec2 kTrack{540.0f, 960.0f};
    Image* border = nullptr;
    Image* circle = nullptr;
    UISwitch* sw = nullptr;
    // Keeps values in call order, so a duplicate or missing callback shows up as well as a wrong
    // value.
    std::vector<bool> changes;
};

TEST_F(Switch, StartsShowingItsStateWithoutAnimation) {
    EXPECT_FALSE(sw->IsOn());
    EXPECT_FLOAT_EQ(KnobX(), -50.0f);
    EXPECT_EQ(border->GetColor(), sw->colorOff);
}

TEST_F(Switch, TwoPressesWithinTheAnimationGiveOneToggleAndOneChange) {
    engine.Input().QueueDown(kTrack);
    engine.Step(kDt);
    engine.Input().QueueUp(kTrack);
    engine.Step(kDt);
    EXPECT_TRUE(sw->IsOn()) << "the state flips at the press";
    EXPECT_TRUE(sw->IsTweening());
    // This press must be dropped, not queued: accepting it would turn the state back to false.
    Tap(kTrack);  // 2 frames later, within the 0.15 s
    EXPECT_TRUE(sw->IsOn());
    EXPECT_TRUE(changes.empty()) << "the owner hears of it once the animation ends";
    // A value strictly between the ends shows that the knob slides instead of jumping.
    const float midX = KnobX();
    EXPECT_GT(midX, -50.0f);
    EXPECT_LT(midX, 50.0f);

    StepSeconds(UISwitch::ToggleDuration);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_FALSE(sw->IsTweening());
    EXPECT_FLOAT_EQ(KnobX(), 50.0f);
    EXPECT_EQ(border->GetColor(), sw->colorOn);
    // The knob is where it is drawn.
    EXPECT_EQ(RectLayout::CanvasArea(circle->GetNode()),
              (UIRectArea{{550.0f, 920.0f}, {630.0f, 1000.0f}}));

    // With the animation over, presses count again.
    Tap(kTrack);
    StepSeconds(UISwitch::ToggleDuration);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FLOAT_EQ(KnobX(), -50.0f);
    EXPECT_EQ(border->GetColor(), sw->colorOff);
}

TEST_F(Switch, SetStatusNeitherAnimatesNorCallsBack) {
    sw->SetStatus(true);
    EXPECT_TRUE(sw->IsOn());
    EXPECT_FLOAT_EQ(KnobX(), 50.0f);
    EXPECT_EQ(border->GetColor(), sw->colorOn);
    EXPECT_FALSE(sw->IsTweening());
    // Longer than the 0.15 s animation, so a late callback or a delayed slide would be caught.
    StepSeconds(0.5f);
    EXPECT_TRUE(changes.empty());
    EXPECT_FLOAT_EQ(KnobX(), 50.0f);
}

TEST_F(Switch, WithoutAnOwnerAPressStillAnimatesAndToggles) {
    // The end of the animation must cope with an empty callback.
    sw->onChange = {};
    Tap(kTrack);
    StepSeconds(UISwitch::ToggleDuration);
    EXPECT_TRUE(sw->IsOn());
    EXPECT_FALSE(sw->IsTweening());
    EXPECT_FLOAT_EQ(KnobX(), 50.0f);
}

}  // namespace
}  // namespace cubefly
