// The renderer's costs: reading the instance data of a full 7x7x7 block (343
// cubes) from the scene while it turns, and one whole frame (update and
// render, finished on the GPU) of the largest shipped level with a heads-up
// display at 540 x 960 on this machine's renderer (Mesa's software renderer
// under Xvfb; target: at most 5 ms), with and without multisampling, and
// with and without showing it. The frame reports its draw calls
// (target: one for the cubes, at most eight for the UI). The frame is skipped
// without a display.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/render/Backdrop.h"
#include "engine/render/CubeInstances.h"
#include "engine/render/GlesRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/LevelText.h"
#include "platform/Platform.h"
#include "platform/desktop/DesktopWindow.h"

namespace cubefly {
namespace {

constexpr float kDt = 1.0f / 60.0f;

Node* BuildBlock(Engine& engine, const LevelData& level) {
    Material* material = engine.CreateNode("Material")->AddComponent<Material>();
    material->SetColor({1.0f, 0.55f, 0.58f, 1.0f});
    Node* root = engine.CreateNode("CubeRoot");
    Node* parent = root->CreateChild("CubeParent");
    parent->SetLocalPosition(-glm::vec3(level.size - 1) * 0.5f);
    for (const LevelCube& cube : level.cubes) {
        Node* node = parent->CreateChild("Cube");
        node->SetLocalPosition(glm::vec3(cube.cell));
        node->SetLocalEulerAngles(glm::vec3(cube.angles));
        node->AddComponent<MeshRenderer>(MeshKind::Cube, material);
    }
    return root;
}

LevelData FullBlock() {
    LevelData level;
    level.size = {7, 7, 7};
    const glm::ivec3 angles[] = {{0, 0, 0},   {0, 90, 0}, {0, 180, 0},
                                 {0, 270, 0}, {90, 0, 0}, {270, 0, 0}};
    int i = 0;
    for (int x = 0; x < 7; ++x) {
        for (int y = 0; y < 7; ++y) {
            for (int z = 0; z < 7; ++z) {
                level.cubes.push_back({{x, y, z}, angles[i++ % 6], 0});
            }
        }
    }
    return level;
}

void BuildInstancesOfAFullBlock(benchmark::State& state) {
    Engine engine;
    Node* block = BuildBlock(engine, FullBlock());
    CubeInstances instances;
    for (auto _ : state) {
        block->Rotate({0.0f, 1.0f, 0.0f}, Space::World);  // a drag turns it every frame
        instances.Build(engine);
        benchmark::DoNotOptimize(instances.Batches().data());
    }
    state.counters["cubes"] = static_cast<double>(instances.CubeCount());
}
BENCHMARK(BuildInstancesOfAFullBlock)->Unit(benchmark::kMicrosecond);

// The shipped level with the most cubes.
LevelData LargestShippedLevel(const Resources& resources, int& number) {
    LevelData largest;
    const auto total = LevelText::LoadTotal(resources);
    for (int level = 1; total && level <= total.Value(); ++level) {
        const auto data = LevelText::Load(resources, level);
        if (data && data.Value().cubes.size() > largest.cubes.size()) {
            largest = data.Value();
            number = level;
        }
    }
    return largest;
}

Text* Label(Node& canvas, const char* text, glm::vec2 anchor, float y, float size) {
    Node* node = canvas.CreateChild(text);
    UIRect& rect = node->AddRect();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = {0.0f, y};
    rect.sizeDelta = {900.0f, size * 1.4f};
    return node->AddComponent<Text>(text, size);
}

// The play screen: background, score, level, errors, countdown, and a row of
// round buttons with icon labels.
void BuildHud(Engine& engine) {
    Node* canvas = engine.CreateNode("Canvas");
    canvas->AddComponent<Canvas>(glm::vec2(1080.0f, 1920.0f), 0.0f);
    Node* background = canvas->CreateChild("Background");
    UIRect& rect = background->AddRect();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    background->AddComponent<Image>(Color(0.62f, 0.85f, 0.76f, 1.0f));
    background->AddComponent<Backdrop>();
    Label(*canvas, "1250", {0.5f, 1.0f}, -90.0f, 56.0f);
    Label(*canvas, "LEVEL 177", {0.5f, 1.0f}, -190.0f, 64.0f);
    Label(*canvas, "ERROR LIMIT: 3", {0.5f, 1.0f}, -290.0f, 52.0f);
    Label(*canvas, "HARD MODE: 01:05", {0.5f, 1.0f}, -370.0f, 52.0f);
    for (int i = 0; i < 6; ++i) {
        Node* button = canvas->CreateChild("Button");
        UIRect& place = button->AddRect();
        place.anchorMin = place.anchorMax = {0.5f, 0.0f};
        place.anchoredPosition = {(static_cast<float>(i) - 2.5f) * 170.0f, 160.0f};
        place.sizeDelta = {140.0f, 140.0f};
        button->AddComponent<Image>(Color(0, 0, 0, 0.25f))->SetCornerRadius(70.0f);
        Node* icon = button->CreateChild("Icon");
        icon->AddRect().sizeDelta = {140.0f, 140.0f};
        icon->AddComponent<Text>("+", 64.0f);
    }
}

void FrameOfTheLargestLevel(benchmark::State& state) {
    PlatformOptions options;
    options.dataDir = std::filesystem::temp_directory_path() / "cubefly-render-bench";
    options.logToFile = false;
    options.resourceRoot = CUBEFLY_SOURCE_DIR;
    Platform platform(options);
    WindowSettings settings;
    settings.width = 540;
    settings.height = 960;
    settings.samples = static_cast<int>(state.range(0));
    const bool present = state.range(1) != 0;
    std::string error;
    const auto window = DesktopWindow::Open(settings, error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    window->SetSwapInterval(0);
    GlesRenderer renderer;
    Engine engine;
    const glm::ivec2 size = window->GetFramebufferSize();
    engine.SetScreenSize(size.x, size.y);
    engine.SetRenderer(&renderer);
    int number = 0;
    const LevelData level = LargestShippedLevel(platform.Res(), number);
    Node* block = BuildBlock(engine, level);
    Node* camera = engine.CreateNode("Main Camera");
    camera->SetLocalPosition({0.0f, 0.0f, -10.0f - 2.0f * 6.0f});
    camera->AddComponent<Camera>()->SetFieldOfView(60.0f);
    BuildHud(engine);
    engine.Step(kDt);

    for (auto _ : state) {
        block->Rotate({0.0f, 0.5f, 0.0f}, Space::World);
        engine.Step(kDt);
        if (present) {
            window->SwapBuffers();
        }
        GlesRenderer::Finish();  // the frame is done only when the rasteriser is
    }
    state.counters["level"] = number;
    state.counters["cubes"] = static_cast<double>(renderer.LastFrame().cubes);
    state.counters["cube_draws"] = renderer.LastFrame().cubeDrawCalls;
    state.counters["ui_draws"] = renderer.LastFrame().uiDrawCalls;
    state.SetLabel(GlesRenderer::DescribeContext());
}
// With the window's default multisampling (4) and without it (0); update and
// render only (0), or also shown in the window (1: under Xvfb a copy to the
// X server).
BENCHMARK(FrameOfTheLargestLevel)
    ->ArgsProduct({{4, 0}, {0, 1}})
    ->ArgNames({"samples", "present"})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace cubefly
