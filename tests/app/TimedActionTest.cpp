/*
 * Measures timed callbacks in whole frames by stepping an engine at a fixed rate and noting the
 * frame number in which each callback runs. The fixture plays frame 1 before a test body starts,
 * so the actions a test starts on the shared owner begin in that frame. Tests start them through
 * CoroutineUtils or a CoroutineAction handle, advance with StepTo and compare exact frame numbers.
 * The two tests at the end use no engine and check how plain callbacks are run and emptied.
 */
#include <gtest/gtest.h>

#include <limits>

#include "app/ActionUtils.h"
#include "app/CoroutineUtils.h"
#include "engine/Engine.h"
#include "tests/engine/HookRecorder.h"

namespace cubefly {
namespace {

using test::HookLog;
using test::HookRecorder;

// Sixty steps make one second, so an action started in frame 1 with a time of s seconds is due in
// frame 1 + 60 * s: 1.0 gives 61 and 1.3 gives 79.
constexpr float kDt = 1.0f / 60.0f;

class TimedActions : public ::testing::Test {
protected:
    TimedActions() {
        owner = engine.CreateNode("owner")->AddComponent<HookRecorder>(log, "owner");
        engine.Step(kDt);  // frame 1; actions below start in it
    }
    // Steps until the given frame number (inclusive).
    void StepTo(uint64_t frame) {
        // The target is an absolute frame number: StepTo(400) after StepTo(200) plays 200 more
        // frames, and a target already reached plays none.
        while (engine.FrameCount() < frame) {
            engine.Step(kDt);
            // The hook runs after the step is complete, so a change it makes for frame 61 first
            // affects the callbacks of frame 62.
            if (onFrame) {
                onFrame(engine.FrameCount());
            }
        }
    }
    // The action keeps a reference to the vector, which must therefore live as long as the engine
    // may still run the action.
    Action Mark(std::vector<uint64_t>& frames) {
        return [this, &frames] { frames.push_back(engine.FrameCount()); };
    }

    HookLog log;  // outlives the engine, whose shutdown still records

    Engine engine;
    HookRecorder* owner;
    std::function<void(uint64_t)> onFrame;
};

TEST_F(TimedActions, RepeatRunsEverySecondFromOneSecondOnUntilStopped) {
    std::vector<uint64_t> runs;
    CoroutineAction handle = CoroutineUtils::Repeat(owner, 1.0f, Mark(runs));
    StepTo(200);
    EXPECT_EQ(runs, (std::vector<uint64_t>{61, 121, 181}));
    handle.Stop();
    // Without the stop, runs would follow at 241, 301 and 361.
    StepTo(400);
    EXPECT_EQ(runs.size(), 3u);
    EXPECT_FALSE(handle.HasRoutine());
}

TEST_F(TimedActions, RepeatStoppedFromInsideItsActionNeverRunsAgain) {
    std::vector<uint64_t> runs;
    // The handle is made before the action is started because the action itself has to name it.
    CoroutineAction handle(owner);
    handle.Repeat(1.0f, [&] {
        runs.push_back(engine.FrameCount());
        if (runs.size() == 2) {
            handle.Stop();
        }
    });
    StepTo(400);
    EXPECT_EQ(runs, (std::vector<uint64_t>{61, 121}));
}

TEST_F(TimedActions, RepeatKeepsRunningWhileItsOwnerIsMerelyDisabled) {
    std::vector<uint64_t> runs;
    CoroutineUtils::Repeat(owner, 1.0f, Mark(runs));
    // This disables just the component. Deactivating its node does end a timed action, as the test
    // with SetActive shows.
    owner->SetEnabled(false);
    StepTo(130);
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(TimedActions, DelayRunsOnceAfterItsTime) {
    std::vector<uint64_t> runs;
    CoroutineUtils::Delay(owner, 1.3f, Mark(runs));  // the handle is dropped at once
    StepTo(300);
    EXPECT_EQ(runs, std::vector<uint64_t>{79});
}

TEST_F(TimedActions, DelayNeverRunsWhenItsOwnerIsDeactivatedFirst) {
    std::vector<uint64_t> runs;
    CoroutineUtils::Delay(owner, 1.3f, Mark(runs));
    onFrame = [this](uint64_t frame) {
        if (frame == 61) {
            owner->GetNode().SetActive(false);
        }
        // The node is active again before frame 79, when the delay would be due, so an action that
        // was merely paused would still run and fail the test.
        if (frame == 70) {
            owner->GetNode().SetActive(true);
        }
    };
    StepTo(300);
    EXPECT_TRUE(runs.empty());
}

TEST_F(TimedActions, LerpGrowsEachFrameNeverPassesZeroAndEndsAtExactlyOne) {
    std::vector<float> values;
    std::vector<uint64_t> frames;
    CoroutineUtils::Lerp(owner, 0.5f, [&](float t) {
        values.push_back(t);
        frames.push_back(engine.FrameCount());
    });
    StepTo(100);
    ASSERT_EQ(values.size(), 30u);  // frames 2..31; 30 frames of 1/60 s make 0.5 s
    EXPECT_EQ(frames.front(), 2u);
    EXPECT_EQ(frames.back(), 31u);
    // The last value is left out because it has to equal 1, which the strict upper bound would
    // reject.
    for (size_t i = 0; i + 1 < values.size(); ++i) {
        EXPECT_GT(values[i], 0.0f);
        EXPECT_LT(values[i], 1.0f);
        EXPECT_LT(values[i], values[i + 1]);
        EXPECT_EQ(frames[i] + 1, frames[i + 1]);
    }
    EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(TimedActions, LerpWithoutPositiveTimeNeverCalls) {
    // Comparisons such as seconds <= 0 are false for NaN, so NaN needs a case of its own beside
    // zero and the negative time.
    for (float seconds : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        int calls = 0;
        CoroutineUtils::Lerp(owner, seconds, [&](float) { ++calls; });
        StepTo(engine.FrameCount() + 10);
        EXPECT_EQ(calls, 0) << "seconds " << seconds;
    }
}

TEST_F(TimedActions, WaitUntilAlreadyTrueNeverRuns) {
    int runs = 0;
    CoroutineUtils::WaitUntil(
        owner, [] { return true; }, [&] { ++runs; });
    StepTo(10);
    EXPECT_EQ(runs, 0);
}

TEST_F(TimedActions, WaitUntilRunsOnceInTheFrameTheConditionTurnsTrue) {
    std::vector<uint64_t> runs;
    int checks = 0;
    // The && counts a check only from frame 3 on. A count of one at the end shows that the
    // condition is not asked again once it has been true.
    CoroutineUtils::WaitUntil(
        owner, [&] { return engine.FrameCount() >= 3 && ++checks > 0; }, Mark(runs));
    StepTo(10);
    EXPECT_EQ(runs, std::vector<uint64_t>{3});
    EXPECT_EQ(checks, 1);
}

TEST_F(TimedActions, AGoneOwnerGivesAHandleThatNeverRuns) {
    Weak<Component> gone(owner);
    owner->GetNode().DestroyImmediate();
    Component* dead = owner;  // memory still valid until the frame ends
    int runs = 0;
    std::vector<CoroutineAction> handles = {
        CoroutineUtils::Delay(dead, 0.1f, [&] { ++runs; }),
        CoroutineUtils::Repeat(dead, 0.1f, [&] { ++runs; }),
        CoroutineUtils::Lerp(dead, 0.1f, [&](float) { ++runs; }),
        CoroutineUtils::WaitUntil(
            dead, [] { return false; }, [&] { ++runs; }),
    };
    for (auto& handle : handles) {
        EXPECT_FALSE(handle.HasRoutine());
        handle.Stop();
    }
    // A time of 0.1 s is six frames, so with a living owner the delay, repeat and lerp would all
    // have called back long before frame 60.
    StepTo(60);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(TimedActions, TwoStartsOnOneHandleBothRun) {
    std::vector<uint64_t> a;
    std::vector<uint64_t> b;
    CoroutineAction handle(owner);
    handle.Delay(1.0f, Mark(a));
    handle.Delay(2.0f, Mark(b));
    StepTo(200);
    EXPECT_EQ(a, std::vector<uint64_t>{61});
    EXPECT_EQ(b, std::vector<uint64_t>{121});
}

TEST_F(TimedActions, StopAfterTwoStartsSilencesBoth) {
    std::vector<uint64_t> a;
    std::vector<uint64_t> b;
    CoroutineAction handle(owner);
    handle.Delay(1.0f, Mark(a));
    handle.Delay(2.0f, Mark(b));
    handle.Stop();  // stops the second; the first finds no routine recorded
    // Frame 200 is past both due frames, 61 and 121, so neither action can still be waiting when
    // the results are checked.
    StepTo(200);
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(TimedActions, CopiesOfAHandleShareTheirRecord) {
    std::vector<uint64_t> runs;
    CoroutineAction handle = CoroutineUtils::Repeat(owner, 0.5f, Mark(runs));
    CoroutineAction copy = handle;
    copy.Stop();
    EXPECT_FALSE(handle.HasRoutine());
    StepTo(100);
    EXPECT_TRUE(runs.empty());
}

TEST(ActionUtilsTest, ExecuteOnceEmptiesBeforeInvokingAndKeepsAReassignment) {
    std::vector<std::string> calls;
    Action slot;
    slot = [&] {
        calls.push_back("first");
        // If the slot were emptied only after its callback returned, this call would recurse
        // without end and the assignment below would be lost.
        ActionUtils::ExecuteOnce(slot);  // nested: the slot is already empty
        slot = [&] { calls.push_back("second"); };
    };
    ActionUtils::ExecuteOnce(slot);
    ASSERT_TRUE(static_cast<bool>(slot));
    ActionUtils::ExecuteOnce(slot);
    ActionUtils::ExecuteOnce(slot);  // empty: nothing
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(static_cast<bool>(slot));
}

TEST(ActionUtilsTest, ExecutePassesItsValueAndSkipsEmptyCallbacks) {
    int seen = 0;
    ActionT<int> add = [&](int value) { seen += value; };
    ActionUtils::Execute(add, 5);
    // Runs with 7 and empties the callback, so the 100 is never added: 5 + 7 = 12.
    ActionUtils::ExecuteOnce(add, 7);
    ActionUtils::ExecuteOnce(add, 100);
    ActionUtils::Execute(ActionT<int>{}, 1);
    ActionUtils::Execute(Action{});
    EXPECT_EQ(seen, 12);
}

}  // namespace
}  // namespace cubefly
