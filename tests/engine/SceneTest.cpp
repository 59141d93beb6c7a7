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

class SceneLoad : public ::testing::Test {
protected:
    void SetUp() override {
        engine.RegisterScene("First", [this](Scene& scene) {
            ++builds["First"];
            auto* keeper = scene.CreateRoot("keeper")->AddComponent<HookRecorder>(log, "keeper");
            keeper->onAwake = [keeper] {
                keeper->GetEngine().MarkSurviveLoads(keeper->GetNode());
            };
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
    // The old scene's hooks all run before the new scene wakes; the survivor stays.
    EXPECT_THAT(log, ElementsAre("requested", "first.OnDisable", "first.OnDestroy", "second.Awake",
                                 "second.OnEnable"));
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

}  // namespace
}  // namespace cubefly
