/*
 * Pins down when and in what order the engine calls component hooks, when destroyed objects go
 * away, and when pollers run. Most tests attach HookRecorder components that write to one log,
 * drive the engine with Step(), one call per frame, and compare the whole log with an expected
 * order. Calls made between steps show what happens at once; what appears only after a step was
 * deferred to the frame. Weak handles show whether an object still exists without touching a
 * pointer that may be dead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "tests/engine/HookRecorder.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::HookLog;
using test::HookRecorder;
using ::testing::ElementsAre;

constexpr float kDt = 1.0f / 60.0f;

TEST(Lifecycle, AwakeAndEnableAtOnceStartBeforeFirstUpdate) {
    HookLog log;  // outlives the engine, whose shutdown still records
    Engine engine;
    auto* a = engine.CreateNode("a")->AddComponent<HookRecorder>(log, "a");
    // Both hooks have run by the time AddComponent() returns; Start waits for the next step and
    // comes before Update in that same frame.
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable"));
    EXPECT_EQ(a->updates, 0);

    engine.Step(kDt);
    EXPECT_THAT(log, ElementsAre("a.Awake", "a.OnEnable", "a.Start"));
    EXPECT_EQ(a->updates, 1);
    engine.Step(kDt);
    EXPECT_EQ(a->updates, 2);
}

TEST(Lifecycle, ComponentUnderInactiveNodeWakesAtFirstActivationOnly) {
    HookLog log;
    Engine engine;
    Node* parent = engine.CreateNode("parent");
    parent->SetActive(false);
    Node* child = parent->CreateChild("child");
    auto* c = child->AddComponent<HookRecorder>(log, "c");
    engine.Step(kDt);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(c->IsActiveAndEnabled());

    parent->SetActive(true);
    EXPECT_THAT(log, ElementsAre("c.Awake", "c.OnEnable"));
    engine.Step(kDt);
    parent->SetActive(false);
    // Switching off and on between two frames is not merged: both hooks are recorded at once,
    // while Awake and Start do not repeat.
    parent->SetActive(true);
    engine.Step(kDt);
    EXPECT_THAT(log, ElementsAre("c.Awake", "c.OnEnable", "c.Start", "c.OnDisable", "c.OnEnable"));
    // Three steps were made, but the first ran while the parent was inactive.
    EXPECT_EQ(c->updates, 2);
}

TEST(Lifecycle, DisabledComponentWakesButNeitherEnablesNorUpdates) {
    HookLog log;
    Engine engine;
    Node* node = engine.CreateNode("n");
    // The node is inactive first so that the component can be disabled before it wakes; on an
    // active node OnEnable would already have run inside AddComponent().
    node->SetActive(false);
    auto* c = node->AddComponent<HookRecorder>(log, "c");
    c->SetEnabled(false);
    node->SetActive(true);
    engine.Step(kDt);
    // Awake needs only an active node; OnEnable, Start and Update also need the component to be
    // enabled.
    EXPECT_THAT(log, ElementsAre("c.Awake"));
    EXPECT_EQ(c->updates, 0);

    c->SetEnabled(true);
    engine.Step(kDt);
    EXPECT_THAT(log, ElementsAre("c.Awake", "c.OnEnable", "c.Start"));
    EXPECT_EQ(c->updates, 1);
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsAndUpdatesNextFrame) {
    HookLog log;
    Engine engine;
    auto* spawner = engine.CreateNode("spawner")->AddComponent<HookRecorder>(log, "s");
    HookRecorder* spawned = nullptr;
    spawner->onUpdate = [&] {
        // The guard keeps the spawner to one new node, as its callback runs again in the second
        // step.
        if (spawned == nullptr) {
            spawned = engine.CreateNode("late")->AddComponent<HookRecorder>(log, "late");
        }
    };
    engine.Step(kDt);
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->updates, 0);
    EXPECT_THAT(log,
                ElementsAre("s.Awake", "s.OnEnable", "s.Start", "late.Awake", "late.OnEnable"));
    engine.Step(kDt);
    EXPECT_EQ(spawned->updates, 1);
    // Start is the last entry because the Update that follows it is counted, not logged.
    EXPECT_EQ(log.back(), "late.Start");
}

TEST(Lifecycle, BatchWiresATreeBeforeAnyAwake) {
    HookLog log;
    Engine engine;
    HookRecorder* second = nullptr;
    {
        // Holds back the hooks until the end of this scope. Without it, first.Awake would run
        // inside AddComponent(), before onAwake is set and before the child exists.
        Engine::ActivationBatch batch(engine);
        Node* root = engine.CreateNode("root");
        auto* first = root->AddComponent<HookRecorder>(log, "first");
        second = root->CreateChild("child")->AddComponent<HookRecorder>(log, "second");
        first->onAwake = [&] { log.push_back(second != nullptr ? "wired" : "unwired"); };
        EXPECT_TRUE(log.empty());
    }
    // When the batch ends, each component gets Awake and OnEnable together before the next one's
    // turn, parent before child.
    EXPECT_THAT(log, ElementsAre("first.Awake", "wired", "first.OnEnable", "second.Awake",
                                 "second.OnEnable"));
}

TEST(Lifecycle, DeferredDestroyRunsHooksAtFrameEndInHierarchyOrder) {
    HookLog log;
    Engine engine;
    Node* root = engine.CreateNode("root");
    root->AddComponent<HookRecorder>(log, "root");
    Node* child = root->CreateChild("child");
    child->AddComponent<HookRecorder>(log, "child");
    Node* inactive = root->CreateChild("inactive");
    // Made inactive before the component is added, so that component never wakes. It must then get
    // no OnDisable or OnDestroy either, which is why it is absent from the expected log.
    inactive->SetActive(false);
    inactive->AddComponent<HookRecorder>(log, "never-awake");
    engine.Step(kDt);
    log.clear();

    Weak<Node> rootHandle(root);
    Weak<Node> childHandle(child);
    auto* destroyer = engine.CreateNode("destroyer")->AddComponent<HookRecorder>(log, "d");
    destroyer->onUpdate = [&] {
        // The handle gives null once the root is gone, so a later Update of the destroyer would do
        // nothing.
        if (Node* target = rootHandle.Get()) {
            target->Destroy();
            log.push_back("requested");
        }
    };
    engine.Step(kDt);  // destroyer starts and requests; destruction at the end of this frame
    // "requested" ahead of the hooks shows that Destroy() only marks the node. OnDisable then goes
    // through the whole tree before the first OnDestroy, so at that point no component in it is
    // still enabled.
    EXPECT_THAT(log, ElementsAre("d.Awake", "d.OnEnable", "d.Start", "requested", "root.OnDisable",
                                 "child.OnDisable", "root.OnDestroy", "child.OnDestroy"));
    EXPECT_EQ(rootHandle.Get(), nullptr);
    EXPECT_EQ(childHandle.Get(), nullptr);
    // Only the destroyer's node is left.
    EXPECT_EQ(engine.GetActiveScene().GetRootCount(), 1u);
}

TEST(Lifecycle, DestroyedNodeStillUpdatesInItsFrameButNeverAfter) {
    HookLog log;
    Engine engine;
    auto* c = engine.CreateNode("n")->AddComponent<HookRecorder>(log, "c");
    Weak<HookRecorder> handle(c);
    engine.Step(kDt);
    c->GetNode().Destroy();
    EXPECT_NE(handle.Get(), nullptr);  // alive until the frame ends
    engine.Step(kDt);
    // From here on c must not be used; the handle is the only way to ask about the component.
    EXPECT_EQ(handle.Get(), nullptr);
}

TEST(Lifecycle, DestroyImmediateEmptiesHandlesAtOnce) {
    HookLog log;
    Engine engine;
    Node* node = engine.CreateNode("n");
    node->AddComponent<HookRecorder>(log, "c");
    Weak<Node> handle(node);
    // The hooks run and the handle is emptied inside this call, unlike Destroy(), which waits for
    // the end of the frame.
    node->DestroyImmediate();
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_THAT(log, ElementsAre("c.Awake", "c.OnEnable", "c.OnDisable", "c.OnDestroy"));
    engine.Step(kDt);  // releases the memory; nothing else happens
    EXPECT_EQ(log.size(), 4u);
}

TEST(Lifecycle, DestroyingOneComponentLeavesTheNode) {
    HookLog log;
    Engine engine;
    Node* node = engine.CreateNode("n");
    auto* keep = node->AddComponent<HookRecorder>(log, "keep");
    auto* drop = node->AddComponent<HookRecorder>(log, "drop");
    engine.Step(kDt);
    log.clear();
    drop->Destroy();
    engine.Step(kDt);
    EXPECT_THAT(log, ElementsAre("drop.OnDisable", "drop.OnDestroy"));
    // The lookup by type now finds the remaining recorder, and the node itself got no hooks for
    // its loss.
    EXPECT_EQ(node->GetComponent<HookRecorder>(), keep);
    EXPECT_EQ(node->GetComponentCount(), 1u);
}

TEST(Lifecycle, ApplicationPauseReachesActiveEnabledComponentsOncePerChange) {
    HookLog log;
    Engine engine;
    engine.CreateNode("on")->AddComponent<HookRecorder>(log, "on");
    auto* off = engine.CreateNode("off")->AddComponent<HookRecorder>(log, "off");
    off->SetEnabled(false);
    // Drops the entries from the setup, including the OnDisable of "off".
    log.clear();
    engine.SetApplicationPaused(true);
    // Repeats the current state, so it must not produce a second Pause.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_THAT(log, ElementsAre("on.Pause", "on.Resume"));
}

TEST(Lifecycle, ReparentingUnderAnInactiveNodeDeactivates) {
    HookLog log;
    Engine engine;
    Node* hidden = engine.CreateNode("hidden");
    hidden->SetActive(false);
    Node* moving = engine.CreateNode("moving");
    moving->AddComponent<HookRecorder>(log, "m");
    // Takes effect at once, without a step: the node is inactive through its new parent, though
    // nobody called SetActive() on it.
    moving->SetParent(hidden);
    EXPECT_FALSE(moving->IsActiveInHierarchy());
    EXPECT_EQ(moving->GetParent(), hidden);
    EXPECT_THAT(log, ElementsAre("m.Awake", "m.OnEnable", "m.OnDisable"));

    test::LogCapture capture;
    // "moving" is already a child of "hidden", so each would become the other's ancestor. The
    // refusal logs one error and leaves "hidden" a root.
    hidden->SetParent(moving);  // a cycle: refused
    EXPECT_EQ(hidden->GetParent(), nullptr);
    EXPECT_EQ(capture.Errors().size(), 1u);
}

TEST(Weak, NeverResolvesToAnObjectThatReusedTheSlot) {
    Engine engine;
    Node* first = engine.CreateNode("first");
    Weak<Node> stale(first);
    first->DestroyImmediate();
    // Releases the memory, without which the slot could not be taken again.
    engine.Step(kDt);
    Node* second = engine.CreateNode("second");  // may take the freed slot
    EXPECT_EQ(stale.Get(), nullptr);
    // A handle whose object is gone still does not count as empty, so IsEmpty() cannot stand in
    // for checking Get().
    EXPECT_FALSE(stale.IsEmpty());
    EXPECT_EQ(Weak<Node>(second).Get(), second);
    EXPECT_EQ(Weak<Node>().Get(), nullptr);
}

}  // namespace
}  // namespace cubefly

namespace cubefly {
namespace {

TEST(FrameOrder, PollersRunFirstInEveryFrameUntilRemoved) {
    test::HookLog log;
    Engine engine;
    auto* c = engine.CreateNode("c")->AddComponent<test::HookRecorder>(log, "c");
    c->onUpdate = [&] { log.push_back("update"); };
    const int id = engine.AddPoller([&] { log.push_back("poll"); });
    engine.Step(1.0f / 60.0f);
    engine.RemovePoller(id);
    engine.Step(1.0f / 60.0f);
    // The poller comes before Start as well as Update, although it was added after the component.
    EXPECT_EQ(log, (test::HookLog{"c.Awake", "c.OnEnable", "poll", "c.Start", "update", "update"}));
}

// Pollers that add or remove pollers while polling: an added one first runs
// next frame; a removed one runs no more, not even later in the same pass
// (its owner may be gone), and removing itself is safe.
TEST(FrameOrder, PollersAddedWhilePollingRunNextFrameAndRemovedOnesNoMore) {
    Engine engine;
    std::vector<std::string> log;
    int second = 0;
    int added = 0;
    const int first = engine.AddPoller([&] {
        log.push_back("first");
        // Zero stands for "not added yet". The id is kept after the poller is removed, so from the
        // second frame on this takes the other branch.
        if (added == 0) {
            added = engine.AddPoller([&] { log.push_back("added"); });
        } else {
            engine.RemovePoller(second);
        }
    });
    second = engine.AddPoller([&] {
        log.push_back("second");
        engine.RemovePoller(added);
    });
    // The callback reads its own id by reference, which works because AddPoller() does not call it
    // before returning.
    const int self = engine.AddPoller([&] {
        log.push_back("self");
        engine.RemovePoller(self);
    });
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "self"}));
    log.clear();
    // "added" was removed by "second" before its first run; "first" removes "second".
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    log.clear();
    // The last poller left; the others were removed from inside callbacks, so the next step logs
    // nothing.
    engine.RemovePoller(first);
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace cubefly
