// Frames drawn for real, in a window on the display (Xvfb with Mesa's
// software renderer in CI), checked where a person would look: the
// background in the corners, a cube's colour where the camera says the cube
// is, the UI over the block and the backdrop under it. Skipped when no
// display can be opened.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/render/Backdrop.h"
#include "engine/render/GlesRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/desktop/DesktopWindow.h"
#include "tests/support/TestSupport.h"

// Last: X's headers define names as macros.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

// The window's X id, from GLFW (whose native header would want the X
// extensions' headers as well).
extern "C" Window glfwGetX11Window(GLFWwindow* window);

namespace cubefly {
namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 640;
const Color kTheme{0.60f, 0.82f, 0.74f, 1.0f};
const Color kCubeColor{0.95f, 0.45f, 0.50f, 1.0f};

::testing::AssertionResult PixelNear(const uint8_t* pixel, const Color& color, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        const int wanted = static_cast<int>(std::lround(color[c] * 255.0f));
        if (std::abs(pixel[c] - wanted) > tolerance) {
            return ::testing::AssertionFailure()
                   << "pixel (" << int(pixel[0]) << ", " << int(pixel[1]) << ", " << int(pixel[2])
                   << ") is not within " << tolerance << " of (" << color.r * 255 << ", "
                   << color.g * 255 << ", " << color.b * 255 << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

// A lit cube pixel: the material's colour times some light, hue kept.
::testing::AssertionResult IsShadeOf(const uint8_t* pixel, const Color& color) {
    const float light = static_cast<float>(pixel[0]) / (color.r * 255.0f);
    if (!(light > 0.5f && light < 1.15f)) {
        return ::testing::AssertionFailure()
               << "red " << int(pixel[0]) << " is no shade of " << color.r * 255;
    }
    return PixelNear(pixel, Color(glm::vec3(color) * light, 1.0f), 12);
}

class RenderedFrame : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        std::string error;
        window = DesktopWindow::Open(settings, error);
        if (!window) {
            GTEST_SKIP() << "no window can be opened here (" << error
                         << "); run the tests under xvfb-run";
        }
        renderer = std::make_unique<GlesRenderer>();
        ASSERT_TRUE(renderer->IsReady());
        engine = std::make_unique<Engine>();
        const glm::ivec2 size = window->GetFramebufferSize();
        engine->SetScreenSize(size.x, size.y);
        engine->SetRenderer(renderer.get());
        BuildScene();
    }
    void TearDown() override {
        engine.reset();
        renderer.reset();
        window.reset();
    }

    // A theme background, a 3 × 1 × 1 row of cubes with their arrows away
    // from the camera (the plain back faces toward it), a panel over the top
    // of the screen, a tall red card in the backdrop behind the middle cube.
    void BuildScene() {
        Node* canvasNode = engine->CreateNode("Canvas");
        canvasNode->AddComponent<Canvas>(glm::vec2(1080.0f, 1920.0f), 0.0f);
        Node* background = Stretch(*canvasNode->CreateChild("Background"));
        background->AddComponent<Image>(kTheme);
        background->AddComponent<Backdrop>();
        card = Place(*background->CreateChild("Card"), {0.5f, 0.5f}, {240, 900});
        card->AddComponent<Image>(Color(1, 0, 0, 1))->SetCornerRadius(40.0f);
        Node* panel = Place(*canvasNode->CreateChild("Panel"), {0.5f, 1.0f}, {1080, 400});
        panel->GetRect()->pivot = {0.5f, 1.0f};
        panel->AddComponent<Image>(Color(1, 1, 1, 1));
        Node* label = Place(*panel->CreateChild("Label"), {0.5f, 0.5f}, {1000, 200});
        label->AddComponent<Text>("LEVEL 7", 120.0f, Color(0, 0, 0, 1));

        material = engine->CreateNode("Material")->AddComponent<Material>();
        material->SetColor(kCubeColor);
        Node* cameraNode = engine->CreateNode("Main Camera");
        cameraNode->SetLocalPosition({0, 0, -10});
        camera = cameraNode->AddComponent<Camera>();
        camera->SetFieldOfView(60.0f);
        Node* block = engine->CreateNode("Block");
        block->SetLocalEulerAngles({-20, 25, 0});  // the camera sees three sides
        for (int x = -1; x <= 1; ++x) {
            Node* cube = block->CreateChild("Cube");
            cube->SetLocalPosition({static_cast<float>(x), 0, 0});
            cube->AddComponent<MeshRenderer>(MeshKind::Cube, material);
            cubes.push_back(cube);
        }
    }
    static Node* Stretch(Node& node) {
        UIRect& rect = node.AddRect();
        rect.anchorMin = {0, 0};
        rect.anchorMax = {1, 1};
        rect.sizeDelta = {0, 0};
        return &node;
    }
    static Node* Place(Node& node, glm::vec2 anchor, glm::vec2 size) {
        UIRect& rect = node.AddRect();
        rect.anchorMin = rect.anchorMax = anchor;
        rect.sizeDelta = size;
        return &node;
    }

    // The frame after one step; also written to $CUBEFLY_TEST_SHOTS/<test>.png
    // when that folder is set, to look at when a check fails.
    PixelImage Frame() {
        engine->Step(1.0f / 60.0f);
        const glm::ivec2 size = engine->GetScreenSize();
        PixelImage frame = Screenshot::ReadFramebuffer(size.x, size.y);
        if (const char* folder = std::getenv("CUBEFLY_TEST_SHOTS")) {
            const std::string name =
                ::testing::UnitTest::GetInstance()->current_test_info()->name();
            ImageCodec::WritePng(std::filesystem::path(folder) / (name + ".png"), frame);
        }
        return frame;
    }
    glm::ivec2 ScreenPointOf(const Node& node) const {
        const glm::vec3 screen = camera->WorldToScreenPoint(node.GetPosition());
        return {static_cast<int>(screen.x), static_cast<int>(screen.y)};
    }

    std::unique_ptr<DesktopWindow> window;
    std::unique_ptr<GlesRenderer> renderer;
    std::unique_ptr<Engine> engine;
    Material* material = nullptr;
    Camera* camera = nullptr;
    Node* card = nullptr;
    std::vector<Node*> cubes;
};

TEST_F(RenderedFrame, BackgroundCubesAndUiAreWhereAPlayerSeesThem) {
    const PixelImage frame = Frame();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    // The theme's background in the bottom corners (the panel covers the top).
    EXPECT_TRUE(PixelNear(ImageCodec::At(frame, 2, 2), kTheme, 2));
    EXPECT_TRUE(PixelNear(ImageCodec::At(frame, kWidth - 3, 2), kTheme, 2));
    // Each cube centre shows the cube's colour, lit: the outer ones over the
    // background, the middle one over the backdrop's red card.
    for (const Node* cube : cubes) {
        const glm::ivec2 at = ScreenPointOf(*cube);
        SCOPED_TRACE(testing::Message() << "cube at pixel " << at.x << ", " << at.y);
        EXPECT_TRUE(IsShadeOf(ImageCodec::At(frame, at.x, at.y), kCubeColor));
    }
    // Beside the block, the card shows: the backdrop is drawn, under the block.
    const glm::ivec2 middle = ScreenPointOf(*cubes[1]);
    EXPECT_TRUE(PixelNear(ImageCodec::At(frame, middle.x, middle.y - 100), Color(1, 0, 0, 1), 2));
    // The panel over the top; its black label in the middle of it.
    EXPECT_TRUE(PixelNear(ImageCodec::At(frame, 5, kHeight - 5), Color(1, 1, 1, 1), 1));
    int dark = 0;
    for (int x = 0; x < kWidth; ++x) {
        dark += ImageCodec::At(frame, x, kHeight - 100 / 3 * 2)[0] < 80 ? 1 : 0;
    }
    EXPECT_GT(dark, 10) << "no text in the panel";
    EXPECT_EQ(renderer->LastFrame().cubeDrawCalls, 1);
    // Under the block the card; over it the panel's fill, then its label.
    EXPECT_EQ(renderer->LastFrame().uiDrawCalls, 3);
    EXPECT_EQ(renderer->LastFrame().cubes, 3u);
}

// The shared material recolours the whole block at once; a cube deactivated
// at the end of its flight is gone from the picture.
TEST_F(RenderedFrame, TheBlockFollowsItsMaterialAndItsCubes) {
    const Color dark(kCubeColor.r * 0.65f, kCubeColor.g * 0.65f, kCubeColor.b * 0.65f, 1.0f);
    material->SetColor(dark);
    cubes[0]->SetActive(false);
    const PixelImage frame = Frame();
    const glm::ivec2 gone = ScreenPointOf(*cubes[0]);
    EXPECT_TRUE(PixelNear(ImageCodec::At(frame, gone.x, gone.y), kTheme, 2));
    for (const Node* cube : {cubes[1], cubes[2]}) {
        const glm::ivec2 at = ScreenPointOf(*cube);
        EXPECT_TRUE(IsShadeOf(ImageCodec::At(frame, at.x, at.y), dark));
    }
    EXPECT_EQ(renderer->LastFrame().cubes, 2u);
}

// With skipping on, a frame that shows what the last drawn frame showed is
// not drawn (nothing to present); any change on screen, a lost window
// content or skipping off draws again.
TEST_F(RenderedFrame, AFrameThatShowsNothingNewIsNotDrawnWhenSkipping) {
    const auto drawn = [&] {
        engine->Step(1.0f / 60.0f);
        return renderer->LastFrame().drawn;
    };
    EXPECT_TRUE(drawn());
    EXPECT_TRUE(drawn()) << "skipping is off by default";
    renderer->SetSkipUnchanged(true);
    EXPECT_FALSE(drawn());
    EXPECT_FALSE(drawn());
    // The block turns: drawn once, then still again.
    cubes[0]->GetParent()->Rotate({0.0f, 1.0f, 0.0f}, Space::World);
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
    EXPECT_EQ(renderer->LastFrame().cubes, 3u) << "an undrawn frame still counts what it shows";
    // A UI change, a cube's colour, the camera, the screen's size.
    card->GetComponent<Image>()->SetColor(Color(0, 0, 1, 1));
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
    material->SetColor(Color(0.2f, 0.9f, 0.3f, 1.0f));
    EXPECT_TRUE(drawn());
    camera->GetNode().SetLocalPosition({0, 0, -11});
    EXPECT_TRUE(drawn());
    engine->SetScreenSize(kWidth - 10, kHeight);
    EXPECT_TRUE(drawn());
    EXPECT_FALSE(drawn());
    renderer->Invalidate();
    EXPECT_TRUE(drawn());
    // What the frame drawn after skipped ones shows is the scene as it is.
    engine->SetScreenSize(kWidth, kHeight);
    material->SetColor(kCubeColor);
    const PixelImage frame = Frame();
    EXPECT_TRUE(renderer->LastFrame().drawn);
    const glm::ivec2 at = ScreenPointOf(*cubes[1]);
    EXPECT_TRUE(IsShadeOf(ImageCodec::At(frame, at.x, at.y), kCubeColor));
    renderer->SetSkipUnchanged(false);
    EXPECT_TRUE(drawn());
}

// One channel of an X pixel, by its mask, scaled to 0-255.
uint8_t Channel(unsigned long pixel, unsigned long mask) {
    if (mask == 0) {
        return 0;
    }
    const int shift = std::countr_zero(mask);
    const unsigned long most = mask >> shift;
    return static_cast<uint8_t>(((pixel & mask) >> shift) * 255 / most);
}

// What the X server shows in the window, top row first, as RGBA.
PixelImage WindowPixels(DesktopWindow& window) {
    PixelImage image;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return image;
    }
    const glm::ivec2 size = window.GetFramebufferSize();
    XImage* shown =
        XGetImage(display, glfwGetX11Window(window.Handle()), 0, 0, static_cast<unsigned>(size.x),
                  static_cast<unsigned>(size.y), AllPlanes, ZPixmap);
    if (shown != nullptr) {
        image.width = size.x;
        image.height = size.y;
        image.rgba.reserve(static_cast<size_t>(size.x) * size.y * 4);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                const unsigned long pixel = XGetPixel(shown, x, y);
                image.rgba.push_back(Channel(pixel, shown->red_mask));
                image.rgba.push_back(Channel(pixel, shown->green_mask));
                image.rgba.push_back(Channel(pixel, shown->blue_mask));
                image.rgba.push_back(255);
            }
        }
        XDestroyImage(shown);
    }
    XCloseDisplay(display);
    return image;
}

// Where the back buffer keeps its pixels: a frame in which only the block
// moved draws only the box of the block then and now, and shows just what
// the same frame drawn whole shows; presenting only that box leaves the
// window showing all of it; anything else draws the whole screen.
TEST_F(RenderedFrame, AFrameInWhichOnlyTheBlockMovedRedrawsItsBoxAlone) {
    if (!window->KeepBackBuffer()) {
        GTEST_SKIP() << "this window system does not keep the back buffer";
    }
    renderer->SetPartialRedraw(true);
    const glm::ivec2 size = engine->GetScreenSize();
    const double whole = static_cast<double>(size.x) * size.y;
    Frame();
    EXPECT_DOUBLE_EQ(renderer->LastFrame().drawnPixels, whole);
    window->SwapBuffers(renderer->LastFrame().drawnBox);
    Node* block = cubes[0]->GetParent();
    for (int step = 0; step < 3; ++step) {
        block->Rotate({0.0f, 15.0f, 0.0f}, Space::World);
        block->SetLocalPosition(block->GetLocalPosition() + glm::vec3(0.2f, 0.1f, 0.0f));
        const PixelImage partial = Frame();
        const double drawn = renderer->LastFrame().drawnPixels;
        EXPECT_GT(drawn, 0.0) << step;
        EXPECT_LT(drawn, whole * 0.5) << step;
        window->SwapBuffers(renderer->LastFrame().drawnBox);
        const PixelImage shown = WindowPixels(*window);
        ASSERT_EQ(shown.rgba.size(), partial.rgba.size()) << "the window could not be read";
        EXPECT_TRUE(shown.rgba == partial.rgba)
            << "step " << step << ": the window shows another frame";
        renderer->Invalidate();
        const PixelImage full = Frame();
        EXPECT_DOUBLE_EQ(renderer->LastFrame().drawnPixels, whole);
        EXPECT_TRUE(partial.rgba == full.rgba) << "step " << step << ": the partial frame differs";
        window->SwapBuffers();
    }
    // The UI changed as well: all of it again.
    block->Rotate({0.0f, 15.0f, 0.0f}, Space::World);
    card->GetComponent<Image>()->SetColor(Color(0, 0, 1, 1));
    Frame();
    EXPECT_DOUBLE_EQ(renderer->LastFrame().drawnPixels, whole);
}

}  // namespace
}  // namespace cubefly
