/*
 * Checks how a camera turns world points into viewport and screen coordinates and back into rays,
 * in both perspective and orthographic projection. The tests share a fixture with a portrait
 * screen and a camera that is moved and turned; one test resets that pose so that the view's edges
 * can be worked out by hand. Results are held against the node's transform, the view and
 * projection matrices and a physics raycast, so a failure here can also come from one of those.
 * The last test covers settings that are refused.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/EulerAngles.h"
#include "engine/physics/BoxCollider.h"
#include "tests/engine/VectorExpect.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::VecNear;

class Cameras : public ::testing::Test {
protected:
    Cameras() {
        engine.SetScreenSize(540, 960);
        Node* node = engine.CreateNode("camera3d");
        node->SetLocalPosition({1, 2, -10});
        // Turned about all three axes, so that a mixed-up axis or sign in the camera's mapping
        // cannot cancel out as it could with an unturned camera.
        node->SetLocalEulerAngles({20, -35, 10});
        camera = node->AddComponent<Camera>();
    }

    Engine engine;
    Camera* camera;
};

TEST_F(Cameras, ScreenCentreGivesARayAlongTheForwardAxis) {
    for (const Camera::Projection projection :
         {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
        camera->SetProjection(projection);
        // Half of 540 by 960. Only at the centre does the ray have no sideways offset, so the same
        // expected direction and origin hold for both projections. The origin lies on the near
        // plane, not at the node.
        const Ray ray = camera->ScreenPointToRay({270, 480});
        const Node& node = camera->GetNode();
        EXPECT_TRUE(VecNear(ray.direction, node.GetForward()));
        EXPECT_TRUE(
            VecNear(ray.origin, node.GetPosition() + node.GetForward() * camera->GetNearClip()));
    }
}

// World to viewport and back through a ray: the ray passes through the point,
// and the viewport point at the point's depth is the point again.
TEST_F(Cameras, WorldToViewportThenViewportToRayRoundTrips) {
    const glm::vec3 points[] = {{0, 0, 0}, {3, -1, 4}, {-2, 5, 20}, {1, 2, 0}};
    for (const Camera::Projection projection :
         {Camera::Projection::Perspective, Camera::Projection::Orthographic}) {
        camera->SetProjection(projection);
        for (const glm::vec3& point : points) {
            const glm::vec3 viewport = camera->WorldToViewportPoint(point);
            // A positive depth means the point is in front of the camera, which the way back
            // relies on.
            ASSERT_GT(viewport.z, 0.0f);
            const Ray ray = camera->ViewportPointToRay(glm::vec2(viewport));
            const glm::vec3 toPoint = point - ray.origin;
            // The dot product is the distance along the ray only because the direction has unit
            // length.
            const float along = glm::dot(toPoint, ray.direction);
            EXPECT_TRUE(VecNear(ray.PointAt(along), point, 1e-4f));
            EXPECT_TRUE(VecNear(camera->ViewportToWorldPoint(viewport), point, 1e-4f));
            const glm::vec3 screen = camera->WorldToScreenPoint(point);
            EXPECT_TRUE(
                VecNear(camera->ScreenToViewportPoint(glm::vec2(screen)), glm::vec2(viewport)));
        }
    }
}

// The viewport mapping agrees with the matrices that the renderer will draw
// with, and its edges with the field of view, the size and the aspect ratio.
TEST_F(Cameras, ViewportEdgesFollowTheFieldOfViewSizeAndScreen) {
    camera->GetNode().SetLocalRotation(EulerToQuat({0, 0, 0}));
    camera->GetNode().SetLocalPosition({0, 0, 0});
    camera->SetFieldOfView(60.0f);
    // The field of view is the full vertical angle: half of 60 degrees at depth 10 gives 5.77 up
    // to the top edge. The half width is that times 540/960, about 3.25, which lands on viewport x
    // 0 on the left.
    const float top = std::tan(glm::radians(30.0f)) * 10.0f;
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint({0, top, 10}), {0.5f, 1.0f, 10.0f}));
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint({-top * 540.0f / 960.0f, 0, 10}),
                        {0.0f, 0.5f, 10.0f}));

    const glm::vec3 point(1.5f, -2.0f, 7.0f);
    glm::vec4 clip =
        camera->GetProjectionMatrix() * camera->GetViewMatrix() * glm::vec4(point, 1.0f);
    // The division by w matters for perspective; the result then runs from -1 to 1, and halving it
    // and adding 0.5 gives the viewport's 0 to 1.
    glm::vec2 ndc = glm::vec2(clip) / clip.w;
    EXPECT_TRUE(VecNear(ndc * 0.5f + 0.5f, glm::vec2(camera->WorldToViewportPoint(point))));

    camera->SetProjection(Camera::Projection::Orthographic);
    // The size is half the visible height, so y = 5 is the top edge. At aspect 2 the half width
    // becomes 10, so x = 10 is the right edge.
    camera->SetOrthographicSize(5.0f);
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint({0, 5, 3}), {0.5f, 1.0f, 3.0f}));
    engine.SetScreenSize(1000, 500);  // landscape: twice as wide as high
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);
    EXPECT_TRUE(VecNear(camera->WorldToViewportPoint({10, 0, 3}), {1.0f, 0.5f, 3.0f}));
    clip = camera->GetProjectionMatrix() * camera->GetViewMatrix() * glm::vec4(point, 1.0f);
    ndc = glm::vec2(clip) / clip.w;
    EXPECT_TRUE(VecNear(ndc * 0.5f + 0.5f, glm::vec2(camera->WorldToViewportPoint(point))));
    EXPECT_TRUE(VecNear(camera->ScreenToViewportPoint({250, 500}), {0.25f, 1.0f}));
}

TEST_F(Cameras, TapOnACubeFindsItThroughTheScreen) {
    Node* cube = engine.CreateNode("cube");
    cube->SetLocalPosition({4, -3, 6});
    cube->AddComponent<BoxCollider>();
    const glm::vec3 screen = camera->WorldToScreenPoint(cube->GetPosition());
    const auto hit = engine.Physics().Raycast(camera->ScreenPointToRay(glm::vec2(screen)), 100.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->node, cube);
    // The cube is the only collider, so a miss through the corner pixel shows that the hit above
    // depended on where the tap was.
    EXPECT_FALSE(engine.Physics().Raycast(camera->ScreenPointToRay({0, 0}), 100.0f).has_value());
}

TEST_F(Cameras, BadSettingsAreRefusedWithAReason) {
    test::LogCapture logs;
    camera->SetClipPlanes(0.0f, 10.0f);
    camera->SetClipPlanes(5.0f, 1.0f);
    camera->SetOrthographicSize(0.0f);
    engine.SetScreenSize(0, 100);
    EXPECT_EQ(logs.Errors().size(), 4u);
    // The fixture sets neither value, so these are the defaults, kept because each refused call
    // leaves the old state alone.
    EXPECT_FLOAT_EQ(camera->GetNearClip(), 0.3f);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 5.0f);
    EXPECT_EQ(engine.GetScreenSize(), glm::ivec2(540, 960));
}

}  // namespace
}  // namespace cubefly
