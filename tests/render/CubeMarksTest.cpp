// The marks as the cube shader draws them, against their shapes worked out
// on the CPU: one cube seen face-on, off-screen, each sample of its face ink
// where the shape says inside and face colour where it says outside.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/render/CubeInstances.h"
#include "engine/render/CubePass.h"
#include "engine/render/Gl.h"
#include "engine/render/MarkShapes.h"
#include "engine/render/OffscreenSurface.h"
#include "engine/render/Screenshot.h"

namespace cubefly {
namespace {

constexpr int kSize = 240;
// A pixel is about 0.005 face units here: samples this close to an outline
// may go either way.
constexpr float kMargin = 0.02f;

struct FaceView {
    const char* name;
    glm::vec3 normal;
    glm::vec3 up;  // the glyph's +v on that face (CubeMesh)
    float (*distance)(const glm::vec2&);
};

class CubeMarks : public ::testing::TestWithParam<FaceView> {
protected:
    void SetUp() override {
        std::string error;
        surface_ = OffscreenSurface::Open(kSize, kSize, error);
        if (!surface_) {
            GTEST_SKIP() << "no OpenGL ES context here: " << error;
        }
        pass_ = std::make_unique<CubePass>();
        ASSERT_TRUE(pass_->IsReady());
    }
    void TearDown() override { pass_.reset(); }

    std::unique_ptr<OffscreenSurface> surface_;
    std::unique_ptr<CubePass> pass_;
};

TEST_P(CubeMarks, TheShaderDrawsTheShapesOfTheMarks) {
    const FaceView& face = GetParam();
    // The engine's camera, close in front of the face.
    Engine engine;
    engine.SetScreenSize(kSize, kSize);
    Camera* camera = engine.CreateNode("Camera")->AddComponent<Camera>();
    camera->GetNode().SetPosition(face.normal * 1.5f);
    camera->GetNode().SetRotation(glm::quatLookAtLH(-face.normal, face.up));
    const glm::mat4 view = camera->GetViewMatrix();
    const glm::mat4 projection = camera->GetProjectionMatrix();
    CubeBatch batch;
    batch.color = Color(0.9f, 0.9f, 0.9f, 1.0f);  // light: dark ink
    batch.models.push_back(glm::mat4(1.0f));

    surface_->Bind();
    glViewport(0, 0, kSize, kSize);
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    ASSERT_EQ(pass_->Draw({&batch, 1}, view, projection), 1);
    const PixelImage image = Screenshot::ReadFramebuffer(kSize, kSize);
    ASSERT_EQ(gl::DrainErrors(), "");

    // The face's frame as the mesh lays it out: u along normal × up.
    const glm::vec3 right = glm::cross(face.normal, face.up);
    const float half = CubePass::kCubeScale * 0.5f;
    int inked = 0;
    int clear = 0;
    for (int i = 0; i < 40; ++i) {
        for (int j = 0; j < 40; ++j) {
            const glm::vec2 uv((i + 0.5f) / 40.0f, (j + 0.5f) / 40.0f);
            if (std::min({uv.x, uv.y, 1.0f - uv.x, 1.0f - uv.y}) < 0.12f) {
                continue;  // the outline and bevel band
            }
            const float distance = face.distance(uv);
            if (std::abs(distance) < kMargin) {
                continue;
            }
            const glm::vec3 point = face.normal * half + right * ((uv.x - 0.5f) * 2.0f * half) +
                                    face.up * ((uv.y - 0.5f) * 2.0f * half);
            const glm::vec4 clip = projection * view * glm::vec4(point, 1.0f);
            const int x = static_cast<int>((clip.x / clip.w + 1.0f) * 0.5f * kSize);
            const int y = static_cast<int>((1.0f - clip.y / clip.w) * 0.5f * kSize);
            ASSERT_TRUE(x >= 0 && x < kSize && y >= 0 && y < kSize) << x << "," << y;
            const uint8_t red = image.rgba[(static_cast<size_t>(y) * kSize + x) * 4];
            ASSERT_NE(image.rgba[(static_cast<size_t>(y) * kSize + x) * 4 + 2], 255)
                << "background at " << x << "," << y;
            // Ink is the colour times 0.38 or less, the face 0.62 or more.
            const bool ink = red < 128;
            EXPECT_EQ(ink, distance < 0.0f) << face.name << " at u " << uv.x << " v " << uv.y
                                            << ": red " << int(red) << ", distance " << distance;
            (ink ? inked : clear)++;
        }
    }
    EXPECT_GT(inked, 50);
    EXPECT_GT(clear, 200);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, CubeMarks,
    ::testing::Values(FaceView{"arrow", {1, 0, 0}, {0, 0, 1}, &MarkShapes::ArrowDistance},
                      FaceView{"arrow", {0, -1, 0}, {0, 0, 1}, &MarkShapes::ArrowDistance},
                      FaceView{"exit", {0, 0, 1}, {0, 1, 0}, &MarkShapes::ExitDistance}),
    [](const ::testing::TestParamInfo<FaceView>& param) {
        return std::string(param.param.name) + std::to_string(param.index);
    });

}  // namespace
}  // namespace cubefly
