// The arrow on the cube faces: which face shows which mark, which way the
// glyphs point, and that every face is wound to survive back-face culling.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/render/CubeMesh.h"
#include "engine/render/MarkShapes.h"
#include "tests/engine/VectorExpect.h"

namespace cubefly {
namespace {

using test::VecNear;

// The six usual angle triples of the level texts and where their arrows point.
struct ArrowCase {
    glm::vec3 angles;
    glm::vec3 arrow;
};
const ArrowCase kArrowCases[] = {
    {{0, 0, 0}, {0, 0, 1}},    {{0, 180, 0}, {0, 0, -1}}, {{0, 90, 0}, {1, 0, 0}},
    {{0, 270, 0}, {-1, 0, 0}}, {{270, 0, 0}, {0, 1, 0}},  {{90, 0, 0}, {0, -1, 0}},
};

TEST(CubeFaces, TheArrowGlyphsPointWhereTheCubeFliesAndTheRingFacesItsWayOut) {
    Engine engine;
    Node* cube = engine.CreateNode("Cube");
    for (const ArrowCase& c : kArrowCases) {
        SCOPED_TRACE(testing::Message()
                     << "angles " << c.angles.x << "," << c.angles.y << "," << c.angles.z);
        cube->SetLocalEulerAngles(c.angles);
        ASSERT_TRUE(VecNear(cube->GetForward(), c.arrow, 1e-5f));
        int arrows = 0;
        for (const CubeFace& face : CubeMesh::Faces()) {
            const glm::vec3 normal = cube->TransformDirection(face.normal);
            const glm::vec3 up = cube->TransformDirection(face.up);
            switch (face.mark) {
                case FaceMark::Arrow:
                    ++arrows;
                    EXPECT_TRUE(VecNear(up, c.arrow, 1e-5f));
                    EXPECT_NEAR(glm::dot(normal, c.arrow), 0.0f, 1e-5f);
                    break;
                case FaceMark::Exit:
                    EXPECT_TRUE(VecNear(normal, c.arrow, 1e-5f));
                    break;
                case FaceMark::Plain:
                    EXPECT_TRUE(VecNear(normal, -c.arrow, 1e-5f));
                    break;
            }
        }
        EXPECT_EQ(arrows, 4);
        // Seen from the side the cube flies to, it shows the ring; from
        // behind, the plain face.
        const glm::vec3 toViewerLocal = cube->GetWorldToLocalMatrix() * glm::vec4(c.arrow, 0.0f);
        EXPECT_EQ(CubeMesh::MarkFor(toViewerLocal), FaceMark::Exit);
        EXPECT_EQ(CubeMesh::MarkFor(-toViewerLocal), FaceMark::Plain);
    }
}

// Looking at each face from outside, through the engine's camera: its
// triangles run counter-clockwise on screen (GL's front faces), its texture
// right is screen right and its texture up is screen up (glyphs unmirrored).
TEST(CubeFaces, EveryFaceIsFrontFacingAndUnmirroredFromOutside) {
    Engine engine;
    engine.SetScreenSize(540, 960);
    Camera* camera = engine.CreateNode("Camera")->AddComponent<Camera>();
    Node& eye = camera->GetNode();
    const auto& vertices = CubeMesh::Vertices();
    const auto& indices = CubeMesh::Indices();
    for (int f = 0; f < CubeMesh::kFaceCount; ++f) {
        const CubeFace& face = CubeMesh::Faces()[f];
        SCOPED_TRACE(testing::Message() << "face " << f);
        eye.SetPosition(face.normal * 5.0f);
        eye.SetRotation(glm::quatLookAtLH(-face.normal, face.up));
        const auto screen = [&](const glm::vec3& p) {
            return glm::vec2(camera->WorldToScreenPoint(p));
        };
        for (int t = 0; t < 2; ++t) {
            const glm::vec2 a = screen(vertices[indices[f * 6 + t * 3]].position);
            const glm::vec2 b = screen(vertices[indices[f * 6 + t * 3 + 1]].position);
            const glm::vec2 c = screen(vertices[indices[f * 6 + t * 3 + 2]].position);
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_GT(area, 0.0f);
        }
        for (int v = 0; v < 4; ++v) {
            const CubeVertex& vertex = vertices[f * 4 + v];
            EXPECT_EQ(vertex.normal, face.normal);
            EXPECT_EQ(vertex.mark, static_cast<float>(face.mark));
        }
        const glm::vec2 centre = screen(glm::vec3(0.0f));
        EXPECT_GT(screen(face.right * 0.5f).x, centre.x + 1.0f);
        EXPECT_GT(screen(face.up * 0.5f).y, centre.y + 1.0f);
    }
}

// The glyph shapes: the arrow's head (the wide end) toward +v, the ring
// around a dot; both clear of the face's outline band.
TEST(CubeFaces, TheArrowWidensTowardItsTipAndTheMarksStayOffTheEdges) {
    const auto insideSpan = [](float v) {
        int inside = 0;
        for (int i = 0; i < 200; ++i) {
            inside += MarkShapes::ArrowDistance({(i + 0.5f) / 200.0f, v}) < 0.0f ? 1 : 0;
        }
        return inside;
    };
    const int tail = insideSpan(0.3f);
    const int head = insideSpan(0.55f);
    EXPECT_GT(tail, 0);
    EXPECT_GT(head, 2 * tail);
    EXPECT_EQ(insideSpan(0.9f), 0);
    EXPECT_EQ(insideSpan(0.1f), 0);

    EXPECT_LT(MarkShapes::ExitDistance({0.5f, 0.5f}), 0.0f);   // dot
    EXPECT_GT(MarkShapes::ExitDistance({0.5f, 0.67f}), 0.0f);  // between dot and ring
    EXPECT_LT(MarkShapes::ExitDistance({0.5f, 0.75f}), 0.0f);  // ring
    EXPECT_GT(MarkShapes::ExitDistance({0.5f, 0.85f}), 0.0f);  // outside

    constexpr float kBorder = 0.1f;
    for (int i = 0; i <= 100; ++i) {
        const float t = i / 100.0f;
        for (const glm::vec2 p : {glm::vec2(t, kBorder), glm::vec2(t, 1 - kBorder),
                                  glm::vec2(kBorder, t), glm::vec2(1 - kBorder, t)}) {
            EXPECT_GT(MarkShapes::ArrowDistance(p), 0.0f);
            EXPECT_GT(MarkShapes::ExitDistance(p), 0.0f);
        }
    }
}

}  // namespace
}  // namespace cubefly
