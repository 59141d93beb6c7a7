/*
 * Checks when routines resume, and what ends them, by noting the frame number at each of their
 * steps. A routine is started through its owner component, runs its first step at once and is then
 * resumed by engine.Step. The fixture has already run frame 1, so a trace made in a test body
 * begins with 1 and n further steps lead to frame n + 1. The later tests stop a routine, or do
 * something to its owner, and then check that its steps cease or go on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/Engine.h"
#include "tests/engine/HookRecorder.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::HookLog;
using test::HookRecorder;

constexpr float kDt = 1.0f / 60.0f;

// Records the frame (and time) of each step of a routine.
struct Trace {
    // The first entry is the frame of the start call, and each later one the frame of a resume.
    std::vector<uint64_t> frames;
    bool finished = false;
};

Routine WaitThenMark(Engine* engine, Trace* trace, float seconds, int repeats) {
    trace->frames.push_back(engine->FrameCount());
    for (int i = 0; i < repeats; ++i) {
        co_await WaitSeconds{seconds};
        trace->frames.push_back(engine->FrameCount());
    }
    trace->finished = true;
}

// With frames = 0 it never suspends and is finished before StartRoutine returns.
Routine FramesThenMark(Engine* engine, Trace* trace, int frames) {
    trace->frames.push_back(engine->FrameCount());
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame{};
        trace->frames.push_back(engine->FrameCount());
    }
    trace->finished = true;
}

class Routines : public ::testing::Test {
protected:
    Routines() {
        owner = engine.CreateNode("owner")->AddComponent<HookRecorder>(log, "owner");
        engine.Step(kDt);  // frame 1
    }
    void StepFrames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) {
            engine.Step(dt);
        }
    }

    HookLog log;  // outlives the engine, whose shutdown still records

    Engine engine;
    HookRecorder* owner;
    Trace trace;
};

TEST_F(Routines, FirstStepRunsInsideTheStartCall) {
    owner->StartRoutine(FramesThenMark(&engine, &trace, 0));
    EXPECT_TRUE(trace.finished);
    EXPECT_EQ(trace.frames, std::vector<uint64_t>{1});
    // A routine that ends in its first step leaves nothing behind to be resumed.
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

// A wait of s seconds resumes at the first frame at which at least s seconds
// have passed since the wait began, never in the frame of the wait itself.
struct WaitCase {
    const char* name;
    float fps;
    float seconds;
    // This is 1 + seconds * fps, rounded up and at least 2: 1.3 s at 60 fps is 78 frames, so frame
    // 79.
    uint64_t resumeFrame;  // the wait starts in frame 1
};

class WaitTiming : public Routines, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTiming, ResumesAtTheFirstFrameWithEnoughTime) {
    const WaitCase& c = GetParam();
    owner->StartRoutine(WaitThenMark(&engine, &trace, c.seconds, 1));
    // Steps beyond the expected frame, so that a late resume shows up as a wrong frame number and
    // not just as an unfinished routine.
    StepFrames(static_cast<int>(c.resumeFrame) + 3, 1.0f / c.fps);
    ASSERT_TRUE(trace.finished);
    EXPECT_EQ(trace.frames[1], c.resumeFrame);
}

// 1/60 has no exact float value, so the 60 fps cases also check that rounding in the summed time
// does not cost an extra frame. Zero, negative and NaN waits all act as the shortest wait and
// resume in the next frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, WaitTiming,
    ::testing::Values(WaitCase{"OneSecondAt60", 60, 1.0f, 61},
                      WaitCase{"OneSecondAt50", 50, 1.0f, 51},
                      WaitCase{"OneSecondAt30", 30, 1.0f, 31},
                      WaitCase{"AThirdOfAFrame", 60, 0.005f, 2}, WaitCase{"Zero", 60, 0.0f, 2},
                      WaitCase{"Negative", 60, -3.0f, 2},
                      WaitCase{"NotANumber", 60, std::numeric_limits<float>::quiet_NaN(), 2},
                      WaitCase{"OnePointThreeAt60", 60, 1.3f, 79}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(Routines, SuccessiveWaitsMeasureFromTheFrameTheirWaitBegan) {
    owner->StartRoutine(WaitThenMark(&engine, &trace, 0.5f, 3));
    StepFrames(100);
    // Half a second is 30 frames at this rate, and each wait counts from the frame that resumed
    // the one before, so the steps lie exactly 30 apart without drift.
    EXPECT_EQ(trace.frames, (std::vector<uint64_t>{1, 31, 61, 91}));
}

TEST_F(Routines, NextFrameResumesEveryFrame) {
    owner->StartRoutine(FramesThenMark(&engine, &trace, 3));
    StepFrames(5);
    EXPECT_EQ(trace.frames, (std::vector<uint64_t>{1, 2, 3, 4}));
}

TEST_F(Routines, StartedDuringUpdateIsNotResumedInTheSameFrame) {
    owner->onUpdate = [this] {
        // The first step fills the trace inside the start call, so the hook starts only one
        // routine. Routines are resumed after Update in a frame, yet this one, begun in frame 2,
        // has to wait for frame 3.
        if (trace.frames.empty()) {
            owner->StartRoutine(FramesThenMark(&engine, &trace, 1));
        }
    };
    StepFrames(2);
    EXPECT_EQ(trace.frames, (std::vector<uint64_t>{2, 3}));
}

// Takes the handle by pointer because the first step runs before StartRoutine has returned it. By
// the third step, two frames later, the caller's variable is filled in.
Routine StopsItself(Component* self, RoutineHandle* handle, int* steps) {
    for (;;) {
        ++*steps;
        if (*steps == 3) {
            self->StopRoutine(*handle);
            ++*steps;  // the step runs to its end
        }
        co_await NextFrame{};
    }
}

TEST_F(Routines, StoppedFromInsideItsStepFinishesTheStepAndNeverResumes) {
    int steps = 0;
    RoutineHandle handle;
    handle = owner->StartRoutine(StopsItself(owner, &handle, &steps));
    StepFrames(10);
    // Steps one and two, then the third adds two. A routine that was resumed again would have
    // counted further in the remaining frames.
    EXPECT_EQ(steps, 4);
    EXPECT_FALSE(engine.Routines().IsRunning(handle));
}

// What becomes of a waiting routine when something happens to its owner.
struct OwnerCase {
    const char* name;
    std::function<void(HookRecorder&)> act;
    bool keepsRunning;
};

class OwnerFate : public Routines, public ::testing::WithParamInterface<OwnerCase> {};

TEST_P(OwnerFate, EndsTheRoutinesOrNot) {
    const RoutineHandle handle = owner->StartRoutine(FramesThenMark(&engine, &trace, 100));
    StepFrames(2);
    GetParam().act(*owner);
    StepFrames(3);
    const size_t steps = trace.frames.size();
    EXPECT_EQ(engine.Routines().IsRunning(handle), GetParam().keepsRunning);
    // Start plus two steps give 3 entries. A routine that survives adds 3 more and has 6, above
    // the bound of 5. One that ends keeps 3, or 4 after the deferred Destroy, since routines run
    // before destructions in a frame.
    EXPECT_EQ(steps > 3 + 2, GetParam().keepsRunning);
}

// Disabling the component alone leaves its routines running; an inactive node ends them.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnerFate,
    ::testing::Values(OwnerCase{"Disabled", [](HookRecorder& c) { c.SetEnabled(false); }, true},
                      OwnerCase{"NodeDeactivated",
                                [](HookRecorder& c) { c.GetNode().SetActive(false); }, false},
                      OwnerCase{"ParentDeactivatedThenBack",
                                [](HookRecorder& c) {
                                    Node* parent = c.GetEngine().CreateNode("parent");
                                    c.GetNode().SetParent(parent);
                                    parent->SetActive(false);
                                    // Being active again before the next step does not bring the
                                    // routine back: it ended when the parent went inactive.
                                    parent->SetActive(true);
                                },
                                false},
                      OwnerCase{"Destroyed", [](HookRecorder& c) { c.GetNode().Destroy(); }, false},
                      OwnerCase{"DestroyedImmediately",
                                [](HookRecorder& c) { c.GetNode().DestroyImmediate(); }, false},
                      OwnerCase{"StopAll", [](HookRecorder& c) { c.StopAllRoutines(); }, false}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST_F(Routines, AnInactiveOwnerStartsNothingAndSaysSo) {
    test::LogCapture capture;
    owner->GetNode().SetActive(false);
    const RoutineHandle handle = owner->StartRoutine(FramesThenMark(&engine, &trace, 1));
    EXPECT_TRUE(handle.IsEmpty());
    // Not even the first step has run, although the routine object had already been created for
    // the call.
    EXPECT_TRUE(trace.frames.empty());
    EXPECT_EQ(capture.Errors().size(), 1u);
}

Routine DestroysItsOwner(Component* self, int* after) {
    // Waits once, so that the destruction happens while the engine is resuming routines and not
    // inside the start call.
    co_await NextFrame{};
    self->GetNode().DestroyImmediate();
    ++*after;  // the owner's memory is still valid for the rest of the step
    // The step ends here. With the owner gone the routine is dropped, so the second increment is
    // never reached and the count stays at 1.
    co_await NextFrame{};
    ++*after;
}

TEST_F(Routines, ARoutineThatDestroysItsOwnerEndsAfterItsStep) {
    int after = 0;
    owner->StartRoutine(DestroysItsOwner(owner, &after));
    StepFrames(4);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.Routines().Count(), 0u);
}

TEST_F(Routines, StopOnlyStopsRoutinesOfThatOwner) {
    auto* other = engine.CreateNode("other")->AddComponent<HookRecorder>(log, "other");
    const RoutineHandle handle = owner->StartRoutine(FramesThenMark(&engine, &trace, 100));
    // The handle is valid but belongs to another component, so this call has no effect.
    other->StopRoutine(handle);
    EXPECT_TRUE(engine.Routines().IsRunning(handle));
    owner->StopRoutine(handle);
    EXPECT_FALSE(engine.Routines().IsRunning(handle));
}

}  // namespace
}  // namespace cubefly
