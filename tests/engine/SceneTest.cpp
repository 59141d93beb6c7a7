#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/input/PointerReceiver.h"
#include "tests/engine/HookRecorder.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::HookLog;
using test::HookRecorder;
using ::testing::ElementsAre;

constexpr float kDt = 1.0f / 60.0f;

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("First", [this](Scene& scene) {
            ++builds["First"];
            auto* keeper = scene.CreateRoot("keeper")->AddComponent<HookRecorder>(log, "keeper");
            keeper->onAwake = [keeper] { keeper->GetEngine().MarkSurviveLoads(keeper->GetNode()); };
            scene.CreateRoot("first")->AddComponent<HookRecorder>(log, "first");
        });
        engine.RegisterScene("Second", [this](Scene& scene) {
            ++builds["Second"];
            scene.CreateRoot("second")->AddComponent<HookRecorder>(log, "second");
        });
    }

    HookLog log;  // outlives the engine, whose shutdown still records

    Engine engine;
    std::map<std::string, int> builds;
};

TEST_F(SceneLoad, RequestFromUpdateIsCarriedOutAtTheEndOfThatFrame) {
    engine.LoadScene("First");
    engine.Step(kDt);
    ASSERT_EQ(engine.GetActiveScene().GetName(), "First");
    engine.Step(kDt);
    log.clear();

    auto* loader = engine.GetActiveScene().FindRoot("first")->GetComponent<HookRecorder>();
    loader->onUpdate = [this] {
        engine.LoadScene("Second");
        log.push_back("requested");
    };
    engine.Step(kDt);
    // The old scene's hooks all run before the new scene wakes, and the new one
    // starts in the same frame; the survivor stays.
    EXPECT_THAT(log, ElementsAre("requested", "first.OnDisable", "first.OnDestroy", "second.Awake",
                                 "second.OnEnable", "second.Start"));
    EXPECT_EQ(engine.GetActiveScene().GetName(), "Second");
    EXPECT_EQ(engine.GetActiveScene().GetBuildIndex(), 1);
    EXPECT_NE(engine.GetPersistentScene().FindRoot("keeper"), nullptr);
    EXPECT_EQ(engine.GetActiveScene().FindRoot("first"), nullptr);
}

TEST_F(SceneLoad, ByBuildIndexAndReloadOfTheActiveScene) {
    engine.LoadScene(1);
    engine.Step(kDt);
    EXPECT_EQ(engine.GetActiveScene().GetName(), "Second");
    engine.LoadScene(engine.GetActiveScene().GetBuildIndex());
    engine.Step(kDt);
    EXPECT_EQ(builds["Second"], 2);
    EXPECT_EQ(engine.GetActiveScene().GetRootCount(), 1u);
}

TEST_F(SceneLoad, LastRequestOfAFrameWinsAndUnknownScenesAreLogged) {
    test::LogCapture capture;
    engine.LoadScene("Nowhere");
    engine.LoadScene(7);
    engine.LoadScene("Second");
    engine.LoadScene("First");
    engine.Step(kDt);
    EXPECT_EQ(engine.GetActiveScene().GetName(), "First");
    EXPECT_EQ(builds["Second"], 0);
    EXPECT_EQ(capture.Errors().size(), 2u);
}

TEST_F(SceneLoad, NodesCreatedWhileBuildingBelongToTheNewScene) {
    engine.LoadScene("Second");
    engine.Step(kDt);
    Scene& scene = engine.GetActiveScene();
    Node* made = engine.CreateNode("made-at-run-time");
    EXPECT_EQ(scene.FindRoot("made-at-run-time"), made);
    engine.LoadScene("First");
    engine.Step(kDt);
    EXPECT_EQ(engine.GetActiveScene().FindRoot("made-at-run-time"), nullptr);
}

// --- A loaded scene is settled before it is drawn or takes input ----------------

// Writes into the shared log, for every drawn frame, the active scene's roots
// as they are drawn: "render Menu: panel(hidden) manager".
class SceneDrawing final : public Renderer {
public:
    explicit SceneDrawing(HookLog& log) : log_(log) {}
    void Render(Engine& engine) override {
        Scene& scene = engine.GetActiveScene();
        std::string drawn = "render " + scene.GetName() + ":";
        for (size_t i = 0; i < scene.GetRootCount(); ++i) {
            const Node& root = *scene.GetRoot(i);
            drawn += " " + root.GetName() + (root.IsActiveInHierarchy() ? "" : "(hidden)");
        }
        log_.push_back(drawn);
    }

private:
    HookLog& log_;
};

// The full-screen receiver: logs its clicks, marked when it had not started.
class ClickLog final : public PointerReceiver {
public:
    ClickLog(HookLog& log, std::string name) : log_(log), name_(std::move(name)) {}
    std::function<void()> onClick;

protected:
    void Start() override { started_ = true; }
    void OnPointerClick(const PointerEvent&) override {
        log_.push_back(name_ + (started_ ? ".click" : ".click-before-Start"));
        if (onClick) {
            onClick();
        }
    }

private:
    HookLog& log_;
    std::string name_;
    bool started_ = false;
};

Routine StepsEachFrame(HookLog* log) {
    log->push_back("routine.first");
    co_await NextFrame{};
    log->push_back("routine.next");
}

class SettledLoad : public ::testing::Test {
protected:
    void SetUp() override { engine.SetRenderer(&drawing); }
    void TearDown() override { engine.SetRenderer(nullptr); }
    void Tap() {
        engine.Input().QueueDown({10, 10});
        engine.Input().QueueUp({10, 10});
        engine.Step(kDt);
    }

    HookLog log;
    SceneDrawing drawing{log};
    Engine engine;
    std::map<std::string, int> builds;
};

// The manager's Start hides a panel built shown, destroys a node, starts a
// routine and makes a component; a persistent component woken by the build
// starts too. The frame that loads the scene draws all of that, and what the
// Start made starts in the next frame, before its first Update.
TEST_F(SettledLoad, TheFrameThatLoadsASceneDrawsItAsItsStartsLeftIt) {
    Node* overlay = engine.CreateNode("overlay");
    overlay->SetActive(false);
    overlay->AddComponent<HookRecorder>(log, "overlay");
    engine.MarkSurviveLoads(*overlay);
    HookRecorder* late = nullptr;
    engine.RegisterScene("Menu", [&](Scene& scene) {
        overlay->SetActive(true);
        Node* panel = scene.CreateRoot("panel");
        Node* scaffold = scene.CreateRoot("scaffold");
        auto* manager = scene.CreateRoot("manager")->AddComponent<HookRecorder>(log, "manager");
        manager->onStart = [&, manager, panel, scaffold] {
            panel->SetActive(false);
            scaffold->Destroy();
            manager->StartRoutine(StepsEachFrame(&log));
            late = engine.CreateNode("late")->AddComponent<HookRecorder>(log, "late");
        };
    });
    engine.LoadScene("Menu");
    engine.Step(kDt);
    EXPECT_THAT(
        log, ElementsAre("overlay.Awake", "overlay.OnEnable", "manager.Awake", "manager.OnEnable",
                         "overlay.Start", "manager.Start", "routine.first", "late.Awake",
                         "late.OnEnable", "render Menu: panel(hidden) manager late"));
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->updates, 0);

    log.clear();
    engine.Step(kDt);
    EXPECT_THAT(
        log, ElementsAre("late.Start", "routine.next", "render Menu: panel(hidden) manager late"));
    EXPECT_EQ(late->updates, 1);
}

// A panel built shown reloads the scene when clicked, as an end panel's
// replay does; the manager hides it at Start. A second click one frame after
// the first reaches the settled scene, behind the hidden panel: one reload.
TEST_F(SettledLoad, InputInTheFrameAfterALoadReachesOnlyStartedComponents) {
    engine.RegisterScene("Level", [this](Scene& scene) {
        ++builds["Level"];
        scene.CreateRoot("board")->AddComponent<ClickLog>(log, "board");
        Node* panel = scene.CreateRoot("panel");
        panel->AddComponent<ClickLog>(log, "panel")->onClick = [this] {
            engine.LoadScene("Level");
        };
        scene.CreateRoot("manager")->AddComponent<HookRecorder>(log, "manager")->onStart = [panel] {
            panel->SetActive(false);
        };
    });
    engine.LoadScene("Level");
    engine.Step(kDt);
    engine.Step(kDt);
    engine.GetActiveScene().FindRoot("panel")->SetActive(true);  // the level has ended
    engine.Step(kDt);
    log.clear();

    Tap();
    Tap();
    EXPECT_THAT(log, ElementsAre("panel.click", "manager.OnDisable", "manager.OnDestroy",
                                 "manager.Awake", "manager.OnEnable", "manager.Start",
                                 "render Level: board panel(hidden) manager", "board.click",
                                 "render Level: board panel(hidden) manager"));
    EXPECT_EQ(builds["Level"], 2);
}

// A Start that asks for a load: the scene it starts in is drawn settled, and
// the load is carried out at the end of the next frame, so a scene that
// reloads itself from Start builds once a frame, never in a loop.
TEST_F(SettledLoad, ALoadRequestedByAStartIsCarriedOutTheFrameAfter) {
    engine.RegisterScene("Again", [this](Scene& scene) {
        ++builds["Again"];
        scene.CreateRoot("again")->AddComponent<HookRecorder>(log, "again")->onStart = [this] {
            engine.LoadScene("Again");
        };
    });
    engine.LoadScene("Again");
    for (int frame = 1; frame <= 3; ++frame) {
        engine.Step(kDt);
        EXPECT_EQ(builds["Again"], frame);
        ASSERT_GE(log.size(), 2u);
        EXPECT_THAT(std::vector(log.end() - 2, log.end()),
                    ElementsAre("again.Start", "render Again: again"));
    }
}

}  // namespace
}  // namespace cubefly
