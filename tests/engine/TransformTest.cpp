#include <gtest/gtest.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/EulerAngles.h"
#include "engine/input/PointerReceiver.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/VectorExpect.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::SameRotation;
using test::VecNear;

constexpr float kDt = 1.0f / 60.0f;

struct ArrowCase {
    glm::vec3 angles;
    glm::vec3 forward;
};

// The arrow directions of the level format: angle triples (x, y, z) in
// degrees and where the forward axis points, set on a child of a rotated and
// moved parent, so that local and world forward are both checked.
TEST(Transform, ArrowDirectionsOfTheUsualAngleTriples) {
    const ArrowCase cases[] = {
        {{0, 0, 0}, {0, 0, 1}},     {{0, 180, 0}, {0, 0, -1}}, {{0, 90, 0}, {1, 0, 0}},
        {{0, 270, 0}, {-1, 0, 0}},  {{0, -90, 0}, {-1, 0, 0}}, {{270, 0, 0}, {0, 1, 0}},
        {{-90, 0, 0}, {0, 1, 0}},   {{90, 0, 0}, {0, -1, 0}},  {{0, 90, 45}, {1, 0, 0}},
        {{90, 0, 270}, {0, -1, 0}}, {{0, 0, 180}, {0, 0, 1}},
    };
    Engine engine;
    Node* parent = engine.CreateNode("parent");
    parent->SetLocalPosition({3, -2, 7});
    parent->SetLocalEulerAngles({0, 90, 0});  // turns +z to +x, +x to -z
    Node* cube = parent->CreateChild("cube");
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "angles " << c.angles.x << "," << c.angles.y << "," << c.angles.z);
        cube->SetLocalEulerAngles(c.angles);
        EXPECT_TRUE(VecNear(ForwardOf(cube->GetLocalRotation()), c.forward, 1e-6f));
        const glm::vec3 world(c.forward.z, c.forward.y, -c.forward.x);
        EXPECT_TRUE(VecNear(cube->GetForward(), world, 1e-6f));
    }
}

TEST(Transform, EulerAnglesReadBackAsTheSameRotation) {
    const glm::vec3 cases[] = {{0, 0, 0},   {10, 20, 30}, {-45, 200, 370}, {89.9f, 15, 40},
                               {90, 30, 0}, {270, 10, 0}, {0, -90, 0},     {135, 225, 315}};
    Engine engine;
    Node* node = engine.CreateNode("n");
    for (const glm::vec3& angles : cases) {
        node->SetLocalEulerAngles(angles);
        const glm::vec3 read = node->GetLocalEulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(read[axis], 0.0f);
            EXPECT_LT(read[axis], 360.0f);
        }
        EXPECT_TRUE(SameRotation(EulerToQuat(read), EulerToQuat(angles), 1e-6f))
            << angles.x << "," << angles.y << "," << angles.z;
    }
    node->SetLocalEulerAngles({0, -90, 0});
    EXPECT_TRUE(VecNear(node->GetLocalEulerAngles(), glm::vec3(0, 270, 0), 1e-3f));
    node->SetLocalEulerAngles({0, 0, 0});
    EXPECT_EQ(node->GetLocalEulerAngles(), glm::vec3(0.0f));
}

TEST(Transform, WorldPoseFollowsEveryAncestorAfterAChange) {
    Engine engine;
    Node* root = engine.CreateNode("root");
    Node* middle = root->CreateChild("middle");
    Node* leaf = middle->CreateChild("leaf");
    middle->SetLocalPosition({1, 0, 0});
    leaf->SetLocalPosition({0, 0, 2});
    EXPECT_TRUE(VecNear(leaf->GetPosition(), {1, 0, 2}));

    // Read once (caches are clean), then change the top: the leaf follows.
    root->SetLocalEulerAngles({0, 90, 0});
    root->SetLocalScale(glm::vec3(2.0f));
    root->SetLocalPosition({0, 5, 0});
    EXPECT_TRUE(VecNear(leaf->GetPosition(), glm::vec3(4, 5, -2)));
    EXPECT_TRUE(VecNear(leaf->GetForward(), {1, 0, 0}));
    EXPECT_TRUE(VecNear(leaf->GetLossyScale(), glm::vec3(2.0f)));
    EXPECT_TRUE(VecNear(leaf->InverseTransformPoint(leaf->GetPosition()), glm::vec3(0.0f)));

    // World setters write the local values that give the world pose asked for.
    leaf->SetPosition({0, 0, 0});
    EXPECT_TRUE(VecNear(leaf->GetPosition(), glm::vec3(0.0f)));
    // World origin in the root's frame: half of (0, -5, 0) turned back; then
    // less the middle's offset.
    EXPECT_TRUE(VecNear(leaf->GetLocalPosition(), {-1.0f, -2.5f, 0.0f}));
    leaf->SetRotation(EulerToQuat({0, 0, 0}));
    EXPECT_TRUE(VecNear(leaf->GetForward(), {0, 0, 1}));
    EXPECT_TRUE(VecNear(leaf->GetLocalEulerAngles(), {0, 270, 0}, 1e-3f));
}

TEST(Transform, ParentChangeKeepsTheWorldPoseUnlessAskedToKeepLocalValues) {
    Engine engine;
    Node* block = engine.CreateNode("block");
    block->SetLocalPosition({1, 2, 3});
    block->SetLocalEulerAngles({30, 40, 0});
    block->SetLocalScale(glm::vec3(2.0f));
    Node* cube = block->CreateChild("cube");
    cube->SetLocalPosition({1, 0, 0});
    cube->SetLocalEulerAngles({0, 90, 0});
    const glm::vec3 position = cube->GetPosition();
    const glm::quat rotation = cube->GetRotation();

    cube->SetParent(nullptr);  // a freed cube leaves the block
    EXPECT_EQ(cube->GetParent(), nullptr);
    EXPECT_TRUE(VecNear(cube->GetPosition(), position));
    EXPECT_TRUE(SameRotation(cube->GetRotation(), rotation));
    EXPECT_TRUE(VecNear(cube->GetLocalScale(), glm::vec3(2.0f)));
    block->RotateAround({0, 1, 0}, 25.0f);  // later turns of the block no longer move it
    EXPECT_TRUE(VecNear(cube->GetPosition(), position));

    Node* other = engine.CreateNode("other");
    other->SetLocalPosition({-4, 0, 0});
    other->SetLocalEulerAngles({0, 0, 90});
    cube->SetParent(other);
    EXPECT_TRUE(VecNear(cube->GetPosition(), position, 1e-4f));
    EXPECT_TRUE(SameRotation(cube->GetRotation(), rotation));

    const glm::vec3 local = cube->GetLocalPosition();
    cube->SetParent(block, false);
    EXPECT_EQ(cube->GetLocalPosition(), local);
    EXPECT_TRUE(VecNear(cube->GetPosition(), block->TransformPoint(local)));
}

TEST(Transform, RotationAboutWorldAxesAppliesXThenY) {
    Engine engine;
    Node* parent = engine.CreateNode("parent");
    parent->SetLocalEulerAngles({0, 0, 60});  // world axes differ from the parent's
    Node* node = parent->CreateChild("node");
    node->SetLocalEulerAngles({10, 20, 30});
    const glm::quat before = node->GetRotation();
    node->Rotate({15, -25, 0}, Space::World);
    const glm::quat expected = glm::angleAxis(glm::radians(-25.0f), glm::vec3(0, 1, 0)) *
                               glm::angleAxis(glm::radians(15.0f), glm::vec3(1, 0, 0)) * before;
    EXPECT_TRUE(SameRotation(node->GetRotation(), expected));

    test::LogCapture logs;
    node->RotateAround(glm::vec3(0.0f), 10.0f);
    EXPECT_EQ(logs.Count("zero axis"), 1u);
    EXPECT_TRUE(SameRotation(node->GetRotation(), expected));
}

// The intro of a level: +30 degrees about world y, then -30 about world x,
// each over 0.8 s. Expected directions worked out by hand: y first takes +z
// to (sin 30, 0, cos 30); x by -30 then lifts it to (0.5, 0.433, 0.75), and
// tips the top face (0, 1, 0) toward the viewer to (0, 0.866, -0.5).
TEST(Transform, IntroRotationLandsWithTheTopFaceTippedTowardTheViewer) {
    Engine engine;
    Node* root = engine.CreateNode("cubeRoot");
    bool started = false;
    engine.Tweens()
        .CreateSequence()
        .Append(Tweens::RotateAddWorld(*root, {0, 30, 0}, 0.8f))
        .Append(Tweens::RotateAddWorld(*root, {-30, 0, 0}, 0.8f))
        .OnComplete([&] { started = true; });
    for (int frame = 1; frame <= 48; ++frame) {
        engine.Step(kDt);
    }
    EXPECT_FALSE(started);
    EXPECT_TRUE(VecNear(root->GetForward(), {0.5f, 0.0f, 0.8660254f}));  // y done at 0.8 s
    for (int frame = 49; frame <= 96; ++frame) {
        engine.Step(kDt);
    }
    EXPECT_TRUE(started);
    EXPECT_TRUE(VecNear(root->GetForward(), {0.5f, 0.4330127f, 0.75f}));
    EXPECT_TRUE(VecNear(root->GetUp(), {0.0f, 0.8660254f, -0.5f}));
}

// A stand-in for the game's touch receiver: drags turn the block about the
// world axes by 0.1 degree per pixel, x first, as the game does.
class DragTurner final : public PointerReceiver {
public:
    explicit DragTurner(Node* block) : block_(block) {}
    void OnDrag(const PointerEvent& event) override {
        block_->Rotate({event.delta.y * 0.1f, -event.delta.x * 0.1f, 0.0f}, Space::World);
    }

private:
    Node* block_;
};

TEST(Transform, DragTurnsTheFaceTowardTheViewerWithTheFinger) {
    struct DragCase {
        glm::vec2 move;
        int axis;    // the world axis the face normal swings along
        float sign;  // and which way
    };
    const DragCase cases[] = {
        {{200, 0}, 0, 1.0f}, {{-200, 0}, 0, -1.0f}, {{0, 200}, 1, 1.0f}, {{0, -200}, 1, -1.0f}};
    for (const DragCase& c : cases) {
        Engine engine;
        Node* block = engine.CreateNode("block");
        block->AddComponent<DragTurner>(block);
        const glm::vec2 start(270, 480);
        engine.Input().QueueDown(start);
        engine.Input().QueueMove(start + c.move);
        engine.Input().QueueUp(start + c.move);
        engine.Step(kDt);
        // The face toward the viewer has the normal -z before the drag.
        const glm::vec3 normal = block->TransformDirection({0, 0, -1});
        EXPECT_NEAR(normal[c.axis], c.sign * std::sin(glm::radians(20.0f)), 1e-5f)
            << c.move.x << "," << c.move.y;
        EXPECT_LT(normal.z, 0.0f);  // still facing the viewer
    }
}

}  // namespace
}  // namespace cubefly
