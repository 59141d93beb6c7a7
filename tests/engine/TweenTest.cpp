/*
 * Steps an engine by hand and checks in which frame tweens and sequences move, write their values,
 * call back and end. Tests built on the Tweening fixture usually let a tween read and write value
 * through get and set, while callbacks made by Mark add the frame they ran in to marks. A test
 * builds its tweens, advances time with StepFrames or engine.Step, then compares values, marks and
 * the state of the handles. Frame numbers count from the fixture's fresh engine, so an extra step
 * early in a test shifts the marks expected after it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EulerAngles.h"
#include "engine/GroupAlpha.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/HookRecorder.h"
#include "tests/engine/VectorExpect.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::VecNear;
using ::testing::ElementsAre;

// At this step 0.1 s is 6 frames and 0.3 s is 18; the frame counts in the tests below follow from
// it.
constexpr float kDt = 1.0f / 60.0f;

class Tweening : public ::testing::Test {
protected:
    void StepFrames(int count, float dt = kDt) {
        for (int i = 0; i < count; ++i) {
            engine.Step(dt);
        }
    }
    // Records "tag@frame".
    Action Mark(const std::string& tag) {
        // The tag is copied into the action, but the frame count is read when the action runs, so
        // a mark tells when the callback came and not when it was made.
        return [this, tag] { marks.push_back(tag + "@" + std::to_string(engine.FrameCount())); };
    }

    test::HookLog log;  // outlives the engine, whose shutdown still records
    Engine engine;
    std::vector<std::string> marks;
    float value = 0.0f;
    // Both capture this and work on value, so a test can change value between steps and the tween
    // sees it at its next read.
    Getter<float> get = [this] { return value; };
    Setter<float> set = [this](const float& v) { value = v; };
};

struct TimingCase {
    float fps;
    float duration;
    // The first frame n for which n / fps reaches duration: 0.31 s at 60 fps is 18.6 frames, so
    // 19. A duration of zero still takes one step, so 1.
    uint64_t completeFrame;
};

class TweenTiming : public Tweening, public ::testing::WithParamInterface<TimingCase> {};

// Made before frame 1: moves in frames 1, 2, ... and completes in the frame in
// which its time reaches its duration, with the final update and OnComplete
// in that frame.
TEST_P(TweenTiming, CompletesInTheFrameThatReachesItsDuration) {
    const TimingCase& c = GetParam();
    uint64_t lastUpdate = 0;
    Tween tween = engine.Tweens()
                      .To(get, set, 10.0f, c.duration)
                      .OnUpdate([&] { lastUpdate = engine.FrameCount(); })
                      .OnComplete(Mark("complete"));
    // Stops one frame short of the end, so the checks before and after the next step pin the exact
    // frame. For the zero duration this steps nothing and value is still 0.
    StepFrames(static_cast<int>(c.completeFrame) - 1, 1.0f / c.fps);
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(tween.IsActive());
    EXPECT_LT(value, 10.0f);
    engine.Step(1.0f / c.fps);
    EXPECT_THAT(marks, ElementsAre("complete@" + std::to_string(c.completeFrame)));
    EXPECT_EQ(lastUpdate, c.completeFrame);
    // Exact equality holds because the last update must land on the target itself, not merely
    // close to it.
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
    // Further frames show that a finished tween does not complete a second time.
    StepFrames(3);
    EXPECT_EQ(marks.size(), 1u);
}

// Durations that are whole numbers of frames (0.3 s at 60 fps, 1 s at 50 fps) must not slip a
// frame through float rounding in the summed time.
INSTANTIATE_TEST_SUITE_P(Cases, TweenTiming,
                         ::testing::Values(TimingCase{60.0f, 0.3f, 18}, TimingCase{50.0f, 1.0f, 50},
                                           TimingCase{30.0f, 0.1f, 3}, TimingCase{60.0f, 0.0f, 1},
                                           TimingCase{60.0f, 0.31f, 19}));

TEST_F(Tweening, MadeDuringAFrameFirstMovesInTheNextFrame) {
    Tween tween;
    auto* maker = engine.CreateNode("maker")->AddComponent<test::HookRecorder>(log, "maker");
    maker->onUpdate = [&] {
        // The update hook runs again in frame 2; the handle is no longer empty then, so just one
        // tween is made.
        if (tween.IsEmpty()) {
            tween = engine.Tweens().To(get, set, 1.0f, 0.3f).SetEase(Ease::Linear);
        }
    };
    engine.Step(kDt);  // made in frame 1's update, not moved in its tween step
    EXPECT_EQ(tween.Elapsed(), 0.0f);
    EXPECT_EQ(value, 0.0f);
    engine.Step(kDt);
    EXPECT_NEAR(tween.Elapsed(), kDt, 1e-6f);
    // One frame of a linear 0.3 s tween is 1 of 18 equal parts.
    EXPECT_NEAR(value, 1.0f / 18.0f, 1e-5f);
}

TEST_F(Tweening, ReadsItsStartWhenItFirstMovesAndUsesTheDefaultEase) {
    Tween tween = engine.Tweens().To(get, set, 3.0f, 0.2f);
    value = 1.0f;   // changed after creation, before the first move
    StepFrames(6);  // half way: OutQuad gives 0.75 of the way
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, so value is 2.5. A start read at creation,
    // when value was 0, would give 2.25 instead.
    EXPECT_NEAR(value, 1.0f + 2.0f * 0.75f, 1e-4f);
}

TEST_F(Tweening, OutBackOvershootsThenSettlesOnTheTarget) {
    Node* node = engine.CreateNode("content");
    node->SetLocalPosition({0, 100, 0});
    Tweens::LocalMove(*node, glm::vec3(0.0f), 0.3f).SetEase(Ease::OutBack).OnComplete(Mark("done"));
    // Sampled after each frame, because the overshoot lies below zero in the middle of the move
    // and is gone again by the end.
    float lowest = 100.0f;
    for (int frame = 1; frame <= 18; ++frame) {
        engine.Step(kDt);
        lowest = std::min(lowest, node->GetLocalPosition().y);
    }
    EXPECT_LT(lowest, -5.0f);  // passed the target by about a tenth of the way
    EXPECT_THAT(marks, ElementsAre("done@18"));
    EXPECT_EQ(node->GetLocalPosition(), glm::vec3(0.0f));
}

// 0.1 s scale up, 0.15 s pause, 0.15 s scale down: done at 0.4 s (frame 24 at
// 60 fps). The second scale starts from where the first ended.
TEST_F(Tweening, SequenceOfTweenIntervalTweenCompletesAtItsTotalDuration) {
    Node* label = engine.CreateNode("label");
    Sequence pop = engine.Tweens()
                       .CreateSequence()
                       .Append(Tweens::Scale(*label, 1.5f, 0.1f).SetEase(Ease::OutQuart))
                       .AppendInterval(0.15f)
                       .Append(Tweens::Scale(*label, 1.0f, 0.15f).SetEase(Ease::InSine))
                       .OnComplete(Mark("pop"));
    EXPECT_FLOAT_EQ(pop.Duration(), 0.4f);
    StepFrames(6);
    EXPECT_TRUE(VecNear(label->GetLocalScale(), glm::vec3(1.5f)));
    StepFrames(9);  // 0.25 s: the interval is over, the way back not begun
    EXPECT_TRUE(VecNear(label->GetLocalScale(), glm::vec3(1.5f)));
    // Frame 16 is the first with time past 0.25 s, so the scale down has begun.
    StepFrames(1);
    EXPECT_LT(label->GetLocalScale().x, 1.5f);
    // Frame 23, one short of the end: the sequence must still be running with its callback not yet
    // called.
    StepFrames(7);
    EXPECT_TRUE(marks.empty());
    EXPECT_TRUE(pop.IsActive());
    StepFrames(1);
    EXPECT_THAT(marks, ElementsAre("pop@24"));
    EXPECT_EQ(label->GetLocalScale(), glm::vec3(1.0f));
}

// Time left over by one element goes on in the next, within the same step.
TEST_F(Tweening, SequenceHandsLeftoverTimeToTheNextElement) {
    float second = 0.0f;
    // The returned handle is dropped on purpose here: the engine's tweens keep the sequence
    // running without it.
    engine.Tweens()
        .CreateSequence()
        .Append(engine.Tweens().To(get, set, 1.0f, 0.1f).OnComplete(Mark("first")))
        .AppendCallback(Mark("callback"))
        .Append(engine.Tweens()
                    .Float(0.0f, 1.0f, 0.2f, [&](float v) { second = v; })
                    .SetEase(Ease::Linear));
    StepFrames(2, 0.07f);  // 0.14 s: 0.04 s into the second tween
    EXPECT_THAT(marks, ElementsAre("first@2", "callback@2"));
    EXPECT_EQ(value, 1.0f);
    // 0.14 s less the 0.1 s of the first tween leaves 0.04 s, and 0.04 / 0.2 is 0.2 of the way. If
    // the leftover were lost, second would still be 0.
    EXPECT_NEAR(second, 0.2f, 1e-4f);
}

TEST_F(Tweening, JoinStartsWithThePreviousStepAndInsertAtItsTime) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    // The pointer is captured by value, since the setter runs in later steps, when this helper's
    // own parameters are gone.
    auto linear = [&](float* out, float duration) {
        return engine.Tweens()
            .Float(0.0f, 1.0f, duration, [out](float v) { *out = v; })
            .SetEase(Ease::Linear);
    };
    // On the time line a runs 0 to 0.2 s, b 0.2 to 0.4, c 0.2 to 0.3, the interval and d 0.4 to
    // 0.5. The inserted tween lies at 0.05 to 0.06 and does not lengthen the whole, which ends at
    // 0.5 s.
    Sequence sequence =
        engine.Tweens()
            .CreateSequence()
            .Append(linear(&a, 0.2f))
            .Append(linear(&b, 0.2f))
            .Join(linear(&c, 0.1f))  // with b, at 0.2 s
            .AppendInterval(0.1f)
            .Join(linear(&d, 0.1f))  // with the interval, at 0.4 s
            .Insert(0.05f,
                    engine.Tweens().Float(0, 1, 0.01f, nullptr).OnComplete(Mark("inserted")));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    StepFrames(15);  // 0.25 s
    EXPECT_EQ(a, 1.0f);
    // At 0.25 s both b and c are 0.05 s in: 0.05 / 0.2 is 0.25 and 0.05 / 0.1 is 0.5.
    EXPECT_NEAR(b, 0.25f, 1e-4f);
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    EXPECT_EQ(d, 0.0f);
    // The inserted tween ends at 0.06 s, between frame 3 (0.05 s) and frame 4 (0.067 s). It has no
    // setter, yet it still runs and completes.
    EXPECT_THAT(marks, ElementsAre("inserted@4"));
    StepFrames(12);  // 0.45 s
    EXPECT_NEAR(d, 0.5f, 1e-4f);
}

TEST_F(Tweening, KilledSequenceRunsNoMoreCallbacks) {
    Sequence sequence =
        engine.Tweens()
            .CreateSequence()
            .Append(engine.Tweens().To(get, set, 1.0f, 0.1f).OnComplete(Mark("first")))
            .AppendCallback(Mark("callback"))
            .Append(engine.Tweens().To(get, set, 2.0f, 0.1f).OnComplete(Mark("second")))
            .OnComplete(Mark("sequence"));
    // 0.05 s, half way through the first tween, so no callback is due yet.
    StepFrames(3);
    sequence.Kill();
    const float stopped = value;
    // 0.5 s is well past the 0.2 s the sequence would have taken, so a callback that survived the
    // kill would show up.
    StepFrames(30);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(value, stopped);  // left where it stood
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(Tweening, KillWithCompleteJumpsToTheEndWithEveryCallback) {
    Sequence sequence =
        engine.Tweens()
            .CreateSequence()
            .Append(engine.Tweens().To(get, set, 1.0f, 0.1f).OnComplete(Mark("first")))
            .AppendCallback(Mark("callback"))
            .Append(engine.Tweens().To(get, set, 2.0f, 0.1f))
            .OnComplete(Mark("sequence"));
    engine.Step(kDt);
    // The jump happens inside this call, without another step: the callbacks run in sequence order
    // and all carry frame 1.
    sequence.Kill(true);
    EXPECT_THAT(marks, ElementsAre("first@1", "callback@1", "sequence@1"));
    EXPECT_EQ(value, 2.0f);
    sequence.Kill(true);  // ended: nothing more
    StepFrames(2);
    EXPECT_EQ(marks.size(), 3u);
}

TEST_F(Tweening, KillFromItsOwnCallbacks) {
    Tween tween;
    int updates = 0;
    // The handle is declared first and assigned afterwards so that the callback can capture it by
    // reference; the callback runs in later steps, when it already holds the tween.
    tween = engine.Tweens()
                .To(get, set, 1.0f, 1.0f)
                .OnUpdate([&] {
                    // Kills the tween in the middle of its own update. The count must stay at 2,
                    // and OnComplete must not follow.
                    if (++updates == 2) {
                        tween.Kill();
                    }
                })
                .OnComplete(Mark("complete"));
    StepFrames(10);
    EXPECT_EQ(updates, 2);
    EXPECT_TRUE(marks.empty());

    Tween completing;
    completing = engine.Tweens()
                     .To(get, set, 5.0f, 1.0f)
                     .OnUpdate([&] { completing.Kill(true); })
                     .OnComplete(Mark("completed"));
    engine.Step(kDt);
    EXPECT_EQ(value, 5.0f);
    EXPECT_THAT(marks, ElementsAre("completed@" + std::to_string(engine.FrameCount())));
}

// Nodes destroyed at once or at the end of a frame: their tweens stop writing
// and never call back; a sequence with a tween of a gone node dies too.
TEST_F(Tweening, TweensOfADestroyedNodeStopWritingSilently) {
    Node* immediate = engine.CreateNode("immediate");
    Node* deferred = engine.CreateNode("deferred");
    Node* inSequence = engine.CreateNode("inSequence");
    int writes = 0;
    Tween a = Tweens::LocalMoveX(*immediate, 10.0f, 1.0f)
                  .OnUpdate([&] { ++writes; })
                  .OnComplete(Mark("a"));
    Tween b = Tweens::Move(*deferred, {0, 10, 0}, 1.0f).OnComplete(Mark("b"));
    Sequence s = engine.Tweens()
                     .CreateSequence()
                     .AppendInterval(0.5f)
                     .Append(Tweens::Scale(*inSequence, 2.0f, 0.5f))
                     .OnComplete(Mark("s"));
    StepFrames(2);
    EXPECT_EQ(writes, 2);
    immediate->DestroyImmediate();
    deferred->Destroy();
    inSequence->Destroy();
    // Checked before the next step: after DestroyImmediate the handle reports the end at once,
    // whereas the deferred nodes need the coming frame.
    EXPECT_FALSE(a.IsActive());
    StepFrames(1);  // deferred ones still exist for this frame's tween step
    EXPECT_FALSE(b.IsActive());
    EXPECT_FALSE(s.IsActive());
    // 2 s is longer than every duration here, so a tween left alive would have written or called
    // back by now.
    StepFrames(120);
    EXPECT_EQ(writes, 2);
    EXPECT_TRUE(marks.empty());
    EXPECT_EQ(engine.Tweens().Count(), 0u);
}

TEST_F(Tweening, TweenBoundToAComponentDiesWithIt) {
    auto* group = engine.CreateNode("panel")->AddComponent<GroupAlpha>();
    group->SetAlpha(0.0f);
    Tween fade = Tweens::Fade(*group, 1.0f, 0.3f).SetEase(Ease::InOutSine);
    StepFrames(9);
    // 9 frames are half of 0.3 s, and InOutSine is symmetric, so half time gives half the alpha.
    EXPECT_NEAR(group->GetAlpha(), 0.5f, 1e-4f);
    // Destroys just the component; its node stays, so the tween has to follow the component's life
    // and not the node's.
    group->Destroy();
    StepFrames(1);
    EXPECT_FALSE(fade.IsActive());
}

TEST_F(Tweening, HelpersTweenTheirProperty) {
    Node* node = engine.CreateNode("node");
    node->SetLocalPosition({1, 2, 3});
    Node* child = node->CreateChild("child");
    Node* ui = engine.CreateNode("ui");
    ui->AddRect().anchoredPosition = {5, 6};
    Color color(0.0f);
    // Tweens move in the order they were made: the child's world move comes
    // last, so that its parent has reached its own end first.
    Tweens::LocalMoveZ(*node, -7.0f, 0.2f);
    Tweens::LocalRotate(*node, glm::vec3(0, 90, 0), 0.2f);
    Tweens::Move(*child, {0, 0, 0}, 0.2f);
    Tweens::AnchorPosY(*ui, -960.0f, 0.2f).SetEase(Ease::OutBack);
    Tweens::Color(
        engine, [&] { return color; }, [&](const Color& c) { color = c; }, Color(1, 0.5f, 0.25f, 1),
        0.2f);
    StepFrames(12);
    // Starting from (1, 2, 3), the z helper must leave x and y as they were.
    EXPECT_EQ(node->GetLocalPosition(), glm::vec3(1, 2, -7));
    EXPECT_TRUE(VecNear(child->GetPosition(), glm::vec3(0.0f)));
    // A quarter turn about y carries the forward axis from +z to +x.
    EXPECT_TRUE(VecNear(node->GetForward(), {1, 0, 0}));
    EXPECT_EQ(ui->GetRect()->anchoredPosition, glm::vec2(5, -960));
    EXPECT_EQ(color, Color(1, 0.5f, 0.25f, 1));
}

// The shortest way: from 10 to 350 degrees about y goes back through 0.
TEST_F(Tweening, RotationTakesTheShortestPath) {
    Node* node = engine.CreateNode("node");
    node->SetLocalEulerAngles({0, 10, 0});
    Tweens::Rotate(*node, glm::vec3(0, 350, 0), 1.0f).SetEase(Ease::Linear);
    StepFrames(30);
    // Half way from 10 to 350 (the same as -10) is 0; the long way round would stand at 180 here.
    EXPECT_TRUE(test::SameRotation(node->GetRotation(), EulerToQuat({0, 0, 0}), 1e-5f));
    StepFrames(30);
    EXPECT_NEAR(node->GetLocalEulerAngles().y, 350.0f, 1e-3f);
}

TEST_F(Tweening, RefusedSequenceChangesAreLoggedAndLeaveItAsItWas) {
    test::LogCapture logs;
    Tween nested = engine.Tweens().To(get, set, 1.0f, 0.1f);
    Sequence first = engine.Tweens().CreateSequence().Append(nested);
    // Appending nested is refused but the chain goes on, so the append of first after it still
    // takes effect.
    Sequence second = engine.Tweens().CreateSequence().Append(nested).Append(first);
    EXPECT_EQ(logs.Errors().size(), 1u);                     // nested already sits in first
    EXPECT_FLOAT_EQ(second.Duration(), 0.1f);                // first (0.1 s) went in
    first.Append(engine.Tweens().To(get, set, 1.0f, 1.0f));  // first now sits in second
    second.AppendInterval(-1.0f);
    second.Append(Tween{});
    // Three more errors: a change to a sequence that already sits in another, a negative interval
    // and an empty tween.
    EXPECT_EQ(logs.Errors().size(), 4u);
    engine.Step(kDt);
    second.Append(engine.Tweens().To(get, set, 1.0f, 1.0f));  // started
    EXPECT_EQ(logs.Errors().size(), 5u);
    EXPECT_FLOAT_EQ(second.Duration(), 0.1f);
    engine.Tweens().To(get, set, 1.0f, -2.0f).OnComplete(Mark("negative"));
    EXPECT_EQ(logs.Count("duration"), 1u);
    // The negative duration is logged yet the tween is still made and acts like a zero one:
    // created after frame 1, it completes in frame 2.
    StepFrames(1);
    EXPECT_THAT(marks, ElementsAre("negative@2"));
}

// Uses no fixture, because the engine has to be destroyed in the middle of the test while a handle
// to its tween lives on.
TEST(TweenHandle, EmptyAndOutlivedHandlesAreHarmless) {
    Tween empty;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_FALSE(empty.IsActive());
    empty.Kill(true);
    // Setters on an empty handle can still be chained, and the callback given to it must never
    // run.
    empty.SetEase(Ease::Linear).OnComplete([] { FAIL(); });

    Tween outlived;
    {
        Engine engine;
        float v = 0.0f;
        outlived = engine.Tweens().Float(0, 1, 5.0f, [&](float x) { v = x; });
        EXPECT_TRUE(outlived.IsActive());
    }
    // Empty means never given a tween, so a handle whose engine is gone is inactive but not empty.
    EXPECT_FALSE(outlived.IsEmpty());
    EXPECT_FALSE(outlived.IsActive());
    outlived.Kill(true);
}

}  // namespace
}  // namespace cubefly
