// What the 3D pass reads from the scenes: the cube batches and the camera.
#include <gtest/gtest.h>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/render/CubeInstances.h"

namespace cubefly {
namespace {

// Each test builds a small scene in its own engine, runs the cube builder or the camera search on
// it, and compares the result with the nodes and materials it made. The tests run the real engine
// and builder but draw nothing, so they need no window. A scene change shows in the batches only
// after another Build, which is why the second test builds twice with the same builder.
class CubeScene : public ::testing::Test {
protected:
    // The material gets a node of its own, so a test can destroy it without touching the cubes
    // that use it.
    Material* MakeMaterial(const char* name, const Color& color) {
        Material* material = engine.CreateNode(name)->AddComponent<Material>();
        material->SetColor(color);
        return material;
    }
    Node* MakeCube(Node& parent, Material* material, const glm::vec3& position) {
        Node* node = parent.CreateChild("Cube");
        node->SetLocalPosition(position);
        node->AddComponent<MeshRenderer>(MeshKind::Cube, material);
        return node;
    }

    Engine engine;
    CubeInstances instances;
};

TEST_F(CubeScene, OneInstancePerShownCubeBatchedByMaterialWithItsColour) {
    const Color red(0.9f, 0.2f, 0.1f, 1.0f);
    const Color green(0.1f, 0.8f, 0.3f, 1.0f);
    Material* redMaterial = MakeMaterial("Red", red);
    Material* greenMaterial = MakeMaterial("Green", green);

    Node* block = engine.CreateNode("Block");
    block->SetLocalPosition({1, 2, 3});
    // The turned and shifted parent makes a cube's world matrix differ from its local one. The
    // first cube sits at the local origin, so a builder that took local matrices would give it an
    // identity matrix and fail below.
    block->SetLocalEulerAngles({0, 30, 0});
    Node* first = MakeCube(*block, redMaterial, {0, 0, 0});
    MakeCube(*block, greenMaterial, {1, 0, 0});
    Node* third = MakeCube(*block, redMaterial, {2, 0, 0});
    MakeCube(*block, redMaterial, {3, 0, 0})->SetActive(false);
    MakeCube(*block, redMaterial, {4, 0, 0})->GetComponent<MeshRenderer>()->SetEnabled(false);
    Node* hidden = block->CreateChild("Hidden layer");
    MakeCube(*hidden, greenMaterial, {0, 1, 0});
    // Only the parent is switched off. The cube under it stays active itself, and must still be
    // left out.
    hidden->SetActive(false);
    MakeCube(*block, nullptr, {5, 0, 0});  // no material: nothing to draw it with

    // A cube of the scene that survives loads is drawn too, after the others.
    Node* kept = engine.CreateNode("Kept");
    engine.MarkSurviveLoads(*kept);
    Node* keptCube = MakeCube(*kept, greenMaterial, {9, 9, 9});

    instances.Build(engine);
    // Eight cubes are made and four count: two red, one green in the block and the kept green one.
    // Batches come in the order their materials are first met, so red is at index 0.
    ASSERT_EQ(instances.Batches().size(), 2u);
    const CubeBatch& reds = instances.Batches()[0];
    const CubeBatch& greens = instances.Batches()[1];
    EXPECT_EQ(reds.material, redMaterial);
    EXPECT_EQ(reds.color, red);
    ASSERT_EQ(reds.models.size(), 2u);
    EXPECT_EQ(reds.models[0], first->GetLocalToWorldMatrix());
    EXPECT_EQ(reds.models[1], third->GetLocalToWorldMatrix());
    EXPECT_EQ(greens.color, green);
    ASSERT_EQ(greens.models.size(), 2u);
    EXPECT_EQ(greens.models[1], keptCube->GetLocalToWorldMatrix());
    EXPECT_EQ(instances.CubeCount(), 4u);
}

// The builder keeps its buffers between frames; each frame must still show
// exactly that frame's scene: the material's new colour, a cube gone, a
// material gone with its batch.
TEST_F(CubeScene, EachBuildShowsOnlyTheCurrentFrame) {
    Material* blue = MakeMaterial("Blue", {0, 0, 1, 1});
    Material* white = MakeMaterial("White", {1, 1, 1, 1});
    Node* block = engine.CreateNode("Block");
    Node* flying = MakeCube(*block, blue, {0, 0, 0});
    MakeCube(*block, blue, {1, 0, 0});
    MakeCube(*block, white, {2, 0, 0});
    instances.Build(engine);
    // This first build fills the buffers, so that the second has old content to drop.
    ASSERT_EQ(instances.CubeCount(), 3u);

    blue->SetColor({0.2f, 0.2f, 0.2f, 1.0f});
    flying->SetActive(false);
    // The white cube itself stays active; it drops out because its material is gone. With the
    // flying cube hidden too, the count falls from 3 to 1.
    white->GetNode().DestroyImmediate();
    instances.Build(engine);
    ASSERT_EQ(instances.Batches().size(), 1u);
    EXPECT_EQ(instances.Batches()[0].color, Color(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(instances.Batches()[0].models.size(), 1u);
    EXPECT_EQ(instances.CubeCount(), 1u);
}

TEST_F(CubeScene, TheBlockIsSeenThroughThePerspectiveCamera) {
    EXPECT_EQ(CubeInstances::FindSceneCamera(engine), nullptr);

    Camera* ui = engine.CreateNode("UI Camera")->AddComponent<Camera>();
    ui->SetProjection(Camera::Projection::Orthographic);
    // With no perspective camera to choose, the orthographic one is the fallback.
    EXPECT_EQ(CubeInstances::FindSceneCamera(engine), ui);

    Camera* main = engine.CreateNode("Main Camera")->AddComponent<Camera>();
    // A new camera is perspective unless told otherwise, and it wins although it was created
    // later.
    EXPECT_EQ(CubeInstances::FindSceneCamera(engine), main);

    main->SetEnabled(false);
    EXPECT_EQ(CubeInstances::FindSceneCamera(engine), ui);
    // Enabled again first, so that the next check depends on the inactive node alone.
    main->SetEnabled(true);
    main->GetNode().SetActive(false);
    EXPECT_EQ(CubeInstances::FindSceneCamera(engine), ui);
}

}  // namespace
}  // namespace cubefly
