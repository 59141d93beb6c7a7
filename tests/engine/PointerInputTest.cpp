/*
 * Checks how queued pointer input turns into down, drag, up and click calls on the right target.
 * The recorders append each call they receive as text to one shared log, and the tests compare
 * that log with an exact sequence, so both the kind and the order of events count. Input is only
 * queued by the Queue calls; engine.Step delivers it. Each test therefore queues, steps and then
 * reads the log, except where it asks FindTarget directly. The last test widens the view to the
 * order of all phases within one frame.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/PointerReceiver.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/HookRecorder.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::HookLog;
using ::testing::ElementsAre;

constexpr float kDt = 1.0f / 60.0f;

// Casts truncate the coordinates to whole pixels, so the tests use integral positions. With a
// delta, position (130,110) and delta (19,10) give "drag(130,110 d19,10)".
std::string Format(const char* what, const PointerEvent& e, bool withDelta) {
    std::string text = std::string(what) + "(" + std::to_string(static_cast<int>(e.position.x)) +
                       "," + std::to_string(static_cast<int>(e.position.y));
    if (withDelta) {
        text += " d" + std::to_string(static_cast<int>(e.delta.x)) + "," +
                std::to_string(static_cast<int>(e.delta.y));
    }
    return text + ")";
}

// Records the pointer events it receives as "name.kind(x,y)" (drags with
// their delta).
template <class Base>
class Recording : public Base {
public:
    Recording(HookLog& log, std::string name) : log_(log), name_(std::move(name)) {}

    void OnPointerDown(const PointerEvent& e) override { Add(Format("down", e, false)); }
    void OnBeginDrag(const PointerEvent& e) override { Add(Format("begin", e, false)); }
    void OnDrag(const PointerEvent& e) override { Add(Format("drag", e, true)); }
    void OnEndDrag(const PointerEvent& e) override { Add(Format("end", e, false)); }
    void OnPointerUp(const PointerEvent& e) override { Add(Format("up", e, false)); }
    void OnPointerClick(const PointerEvent& e) override { Add(Format("click", e, false)); }

private:
    void Add(const std::string& text) { log_.push_back(name_ + "." + text); }

    // Held by reference, so the log must outlive the component.
    HookLog& log_;
    std::string name_;
};

using ReceiverRecorder = Recording<PointerReceiver>;
using TargetRecorder = Recording<PointerTarget>;

// A UI layer that covers the screen's left half (x < 100) with one target.
class LeftHalf final : public PointerHitTester {
public:
    explicit LeftHalf(PointerTarget* target) : target_(target) {}
    PointerTarget* HitTest(const glm::vec2& point) override {
        // The comparison is strict: a point at x = 100 already misses the layer and falls through.
        return point.x < 100.0f ? target_ : nullptr;
    }

private:
    PointerTarget* target_;
};

class Pointers : public ::testing::Test {
protected:
    Pointers() {
        receiver = engine.CreateNode("touch")->AddComponent<ReceiverRecorder>(log, "touch");
        // This first step is frame 1, so the receiver has been through a whole frame before a test
        // queues anything, and the first step in a test is frame 2.
        engine.Step(kDt);
    }
    PointerInput& input() { return engine.Input(); }

    // Declared before the engine and so destroyed after it, because the engine's components keep a
    // reference to it.
    HookLog log;
    Engine engine;
    ReceiverRecorder* receiver;
};

TEST_F(Pointers, TapIsDownUpAndClickWithoutDrag) {
    input().QueueDown({150, 200});
    input().QueueMove({155, 203});  // within the 10 px threshold
    EXPECT_TRUE(log.empty());       // nothing before the next step
    engine.Step(kDt);
    input().QueueUp({152, 201});
    engine.Step(kDt);
    EXPECT_THAT(log,
                ElementsAre("touch.down(150,200)", "touch.up(152,201)", "touch.click(152,201)"));
    EXPECT_FALSE(input().IsPressed());
}

TEST_F(Pointers, DragsBeginOnlyPastTheThresholdAndCarryTheirDelta) {
    input().SetDragThreshold(10.0f);
    input().QueueDown({100, 100});
    // The distance must exceed the threshold, and 10 is not more than 10.
    input().QueueMove({110, 100});  // exactly at the threshold: still a tap
    engine.Step(kDt);
    // Now 11 px from the press, so begin and the first drag arrive together. The delta counts from
    // the last position, 110 to 111, and not from the press, hence d1,0.
    input().QueueMove({111, 100});
    engine.Step(kDt);
    input().QueueMove({120, 105});
    // From the last reported (111,100) to (130,110) makes one drag of d19,10; the stop at
    // (120,105) is never seen.
    input().QueueMove({130, 110});  // follows in the queue: one event, summed
    engine.Step(kDt);
    // No movement since the last drag, so no further drag event. A drag does not cancel the click:
    // up, click and end follow in that order.
    input().QueueUp({130, 110});
    engine.Step(kDt);
    EXPECT_THAT(
        log, ElementsAre("touch.down(100,100)", "touch.begin(111,100)", "touch.drag(111,100 d1,0)",
                         "touch.drag(130,110 d19,10)", "touch.up(130,110)", "touch.click(130,110)",
                         "touch.end(130,110)"));
}

TEST_F(Pointers, ReleaseFarAwayWithoutMovesStillDragsFirst) {
    input().QueueDown({10, 10});
    // The release position itself counts as movement: 50 px is past the threshold, so begin and a
    // drag with the full delta come before the up.
    input().QueueUp({60, 10});
    engine.Step(kDt);
    EXPECT_THAT(log,
                ElementsAre("touch.down(10,10)", "touch.begin(60,10)", "touch.drag(60,10 d50,0)",
                            "touch.up(60,10)", "touch.click(60,10)", "touch.end(60,10)"));
}

// UI targets take the points they cover; the receiver gets the rest. A press
// stays with the target it began on, wherever it moves.
TEST_F(Pointers, UiTargetsComeFirstAndKeepTheirPress) {
    auto* button = engine.CreateNode("button")->AddComponent<TargetRecorder>(log, "button");
    LeftHalf layer(button);
    input().AddHitTester(layer);
    input().QueueDown({50, 50});
    input().QueueMove({150, 50});
    input().QueueUp({150, 50});  // over the receiver: no click for the button
    // The earlier release freed the pointer, so this press looks for its target afresh; x = 150 is
    // outside the layer and goes to the receiver, within the same step.
    input().QueueDown({150, 60});
    input().QueueUp({150, 60});
    engine.Step(kDt);
    EXPECT_THAT(
        log, ElementsAre("button.down(50,50)", "button.begin(150,50)", "button.drag(150,50 d100,0)",
                         "button.up(150,50)", "button.end(150,50)", "touch.down(150,60)",
                         "touch.up(150,60)", "touch.click(150,60)"));

    // A disabled target lets the point through to what lies behind it.
    log.clear();
    button->SetEnabled(false);
    input().QueueDown({50, 50});
    input().QueueUp({50, 50});
    engine.Step(kDt);
    EXPECT_THAT(log, ElementsAre("touch.down(50,50)", "touch.up(50,50)", "touch.click(50,50)"));
    // The layer is a local that dies before the fixture's engine, so it is taken out first.
    input().RemoveHitTester(layer);
}

TEST_F(Pointers, HigherPriorityTestersAreAskedFirst) {
    auto* back = engine.CreateNode("back")->AddComponent<TargetRecorder>(log, "back");
    auto* front = engine.CreateNode("front")->AddComponent<TargetRecorder>(log, "front");
    LeftHalf backLayer(back);
    LeftHalf frontLayer(front);
    input().AddHitTester(backLayer, 0);
    input().AddHitTester(frontLayer, 10);
    // FindTarget answers at once, without a step. The larger number is asked first, and the
    // receiver is reached only when no tester is left to claim the point.
    EXPECT_EQ(input().FindTarget({50, 50}), front);
    input().RemoveHitTester(frontLayer);
    EXPECT_EQ(input().FindTarget({50, 50}), back);
    input().RemoveHitTester(backLayer);
    EXPECT_EQ(input().FindTarget({50, 50}), receiver);
}

TEST_F(Pointers, LastActiveReceiverTakesTheScreen) {
    auto* popup = engine.CreateNode("popup")->AddComponent<ReceiverRecorder>(log, "popup");
    // The popup became active after the fixture's receiver, so it takes the point until it is
    // deactivated.
    EXPECT_EQ(input().FindTarget({0, 0}), popup);
    popup->GetNode().SetActive(false);
    EXPECT_EQ(input().FindTarget({0, 0}), receiver);
    // Reactivated first, so that the destruction hits the receiver that currently holds the
    // screen.
    popup->GetNode().SetActive(true);
    popup->GetNode().DestroyImmediate();
    EXPECT_EQ(input().FindTarget({0, 0}), receiver);
    receiver->SetEnabled(false);
    EXPECT_EQ(input().FindTarget({0, 0}), nullptr);
}

TEST_F(Pointers, TargetGoneMidPressHearsNothingMore) {
    input().QueueDown({10, 10});
    engine.Step(kDt);
    // The press is still open here. The later move and up reach nobody, yet the up still clears
    // the pressed state.
    receiver->GetNode().SetActive(false);
    input().QueueMove({80, 10});
    input().QueueUp({80, 10});
    engine.Step(kDt);
    EXPECT_THAT(log, ElementsAre("touch.down(10,10)"));
    EXPECT_FALSE(input().IsPressed());
}

TEST_F(Pointers, SecondDownEndsTheFirstPressWithoutAClick) {
    input().QueueDown({10, 10});
    // The open press is closed with an up at its own last position (10,10), not at the new one,
    // before the second down is delivered.
    input().QueueDown({20, 20});
    input().QueueUp({20, 20});
    engine.Step(kDt);
    EXPECT_THAT(log, ElementsAre("touch.down(10,10)", "touch.up(10,10)", "touch.down(20,20)",
                                 "touch.up(20,20)", "touch.click(20,20)"));
    test::LogCapture logs;
    input().QueueUp({1, 1});  // not down: ignored
    input().QueueMove({NAN, 1});
    input().SetDragThreshold(-1.0f);
    engine.Step(kDt);
    // The three calls above add nothing to the five entries and raise two errors between them; the
    // negative threshold does not take hold.
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(logs.Errors().size(), 2u);
    EXPECT_FLOAT_EQ(input().GetDragThreshold(), PointerInput::kDefaultDragThreshold);
}

class Renders final : public Renderer {
public:
    explicit Renders(HookLog& log) : log_(log) {}
    void Render(Engine& engine) override {
        log_.push_back("render" + std::to_string(engine.FrameCount()));
    }

private:
    HookLog& log_;
};

// Loops for ever, so it ends only when its owner does. It waits before it first logs, so starting
// it records nothing.
Routine MarkEachFrame(HookLog* log) {
    for (;;) {
        co_await NextFrame{};
        log->push_back("routine");
    }
}

// One frame: clock, pointer events, Start, Update, routines, tweens,
// destructions, render.
TEST_F(Pointers, FrameRunsItsPhasesInOrder) {
    Renders renderer(log);
    engine.SetRenderer(&renderer);
    auto* hooks = engine.CreateNode("hooks")->AddComponent<test::HookRecorder>(log, "hooks");
    hooks->onUpdate = [&] { log.push_back("update"); };
    hooks->onDestroy = [&] { log.push_back("destroy"); };
    hooks->StartRoutine(MarkEachFrame(&log));
    engine.Tweens().Float(0, 1, 1.0f, [&](float) { log.push_back("tween"); });
    input().QueueDown({5, 5});
    // Destruction is deferred: the node still gets its Start, update and routine step in the
    // coming frame and goes only after the tweens.
    hooks->GetNode().Destroy();
    // Drops what was logged while the node was set up, leaving just the one frame.
    log.clear();
    engine.Step(kDt);
    // The renderer is a local, so the engine must let go of it before the test returns.
    engine.SetRenderer(nullptr);
    EXPECT_THAT(log, ElementsAre("touch.down(5,5)", "hooks.Start", "update", "routine", "tween",
                                 "hooks.OnDisable", "hooks.OnDestroy", "destroy", "render2"));
}

}  // namespace
}  // namespace cubefly
