/*
 * Pins down two opposite singleton policies. The persistent kind keeps its first instance, moves
 * it to the engine's persistent scene and discards later copies with their node, while the
 * in-scene kind points to the newest instance and is emptied when any instance is destroyed. Small
 * subclasses record their hooks in static storage, which outlives each engine, so a test that
 * checks those records resets them first. Engines are stepped after a scene load before results
 * are read.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/DontDestroyMonoSingleon.h"
#include "app/InSceneSingleton.h"
#include "engine/Engine.h"
#include "tests/engine/HookRecorder.h"

namespace cubefly {
namespace {

using test::HookLog;
using test::HookRecorder;
using ::testing::ElementsAre;

constexpr float kDt = 1.0f / 60.0f;

class Manager final : public DontDestroyMonoSingleon<Manager> {
public:
    static inline int awakenings = 0;

protected:
    // Counts only instances that get this far: two copies are built in the reload test, yet the
    // count stays 1.
    void OnAwake() override {
        DontDestroyMonoSingleon::OnAwake();
        ++awakenings;
    }
};

class Board final : public InSceneSingleton<Board> {
public:
    static inline std::vector<std::string> events;
    explicit Board(std::string name) : name_(std::move(name)) {}

protected:
    void OnAwake() override { events.push_back(name_ + ".OnAwake"); }
    void OnBeforeDestroy() override {
        // Records whether the static pointer is still filled while the hook runs; "set" for a
        // board being destroyed shows that clearing comes after the hook.
        events.push_back(name_ + ".OnBeforeDestroy:" + (Instance() != nullptr ? "set" : "empty"));
    }

private:
    std::string name_;
};

TEST(PersistentSingleton, SecondCopyDiesAtOnceWithItsWholeNode) {
    Manager::awakenings = 0;
    HookLog log;  // outlives the engine, whose shutdown still records
    Engine engine;
    int builds = 0;
    engine.RegisterScene("Boot", [&](Scene& scene) {
        Node* node = scene.CreateRoot("managers");
        node->AddComponent<Manager>();
        // Added after the manager, so the manager wakes first and can remove the node. The running
        // number tells the builds apart: no sibling2 entry may appear in the log.
        node->AddComponent<HookRecorder>(log, "sibling" + std::to_string(++builds));
    });
    engine.LoadScene("Boot");
    engine.Step(kDt);
    Manager* first = Manager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetNode().GetRoot().GetName(), "managers");
    EXPECT_EQ(engine.GetPersistentScene().FindRoot("managers"), &first->GetNode());

    engine.LoadScene("Boot");  // the scene that holds the managers, again
    engine.Step(kDt);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_EQ(Manager::awakenings, 1);
    // The copy's node went before its sibling component could wake.
    EXPECT_THAT(log, ElementsAre("sibling1.Awake", "sibling1.OnEnable", "sibling1.Start"));
    // Neither build leaves a root here: the first node moved to the persistent scene and the
    // second was destroyed.
    EXPECT_EQ(engine.GetActiveScene().GetRootCount(), 0u);
    EXPECT_EQ(engine.GetPersistentScene().GetRootCount(), 1u);
}

TEST(PersistentSingleton, EmptyAgainOnceItsEngineHasShutDown) {
    {
        Engine engine;
        // Adding a component to a live node wakes it at once, so the instance is set without a
        // frame.
        engine.CreateNode("m")->AddComponent<Manager>();
        EXPECT_NE(Manager::Instance(), nullptr);
    }
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(SceneSingleton, FollowsTheNewestAndClearsOnAnyDestroy) {
    Board::events.clear();
    Engine engine;
    Node* olderNode = engine.CreateNode("older");
    Board* older = olderNode->AddComponent<Board>("older");
    EXPECT_EQ(Board::Instance(), older);
    Node* newerNode = engine.CreateNode("newer");
    Board* newer = newerNode->AddComponent<Board>("newer");
    EXPECT_EQ(Board::Instance(), newer);

    olderNode->DestroyImmediate();
    EXPECT_EQ(Board::Instance(), nullptr);  // cleared although the newer one lives
    EXPECT_THAT(Board::events,
                ElementsAre("older.OnAwake", "newer.OnAwake", "older.OnBeforeDestroy:set"));
    newerNode->DestroyImmediate();
    EXPECT_EQ(Board::Instance(), nullptr);
}

TEST(SceneSingleton, FollowsTheSceneAcrossReloads) {
    Board::events.clear();
    Engine engine;
    engine.RegisterScene(
        "Game", [](Scene& scene) { scene.CreateRoot("board")->AddComponent<Board>("board"); });
    engine.LoadScene("Game");
    engine.Step(kDt);
    Board* first = Board::Instance();
    engine.LoadScene("Game");
    engine.Step(kDt);
    ASSERT_NE(Board::Instance(), nullptr);
    // The first board is already destroyed, so its pointer serves for comparison only.
    EXPECT_NE(Board::Instance(), first);
    // The old instance is destroyed before the new one wakes.
    EXPECT_THAT(Board::events,
                ElementsAre("board.OnAwake", "board.OnBeforeDestroy:set", "board.OnAwake"));
}

}  // namespace
}  // namespace cubefly
