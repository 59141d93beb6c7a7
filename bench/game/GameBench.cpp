// The board of the largest shipped level: building it (parse, build, centre,
// frame; target at most 1 ms), one tap on one of its cubes (the ray and the
// rule; target at most 10 µs) and a hint's search (target at most 50 µs).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/Camera.h"
#include "engine/Node.h"
#include "game/CubeObject.h"
#include "game/GameManager.h"
#include "game/HintManager.h"
#include "game/LevelText.h"
#include "platform/Log.h"
#include "scenes/GameRuntime.h"
#include "screens/StartPanel.h"

namespace cubefly {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The shipped level with the most cubes.
int LargestLevel(const Resources& resources) {
    const int total = LevelText::LoadTotal(resources).Value();
    int best = 1;
    size_t most = 0;
    for (int level = 1; level <= total; ++level) {
        const auto data = LevelText::Load(resources, level);
        if (data && data.Value().cubes.size() > most) {
            most = data.Value().cubes.size();
            best = level;
        }
    }
    return best;
}

struct Run {
    std::filesystem::path dir;
    std::unique_ptr<GameRuntime> runtime;
    int level = 1;

    Run() {
        Log::SetStderrEnabled(false);
        dir = std::filesystem::temp_directory_path() / "cubefly-bench-game";
        std::filesystem::remove_all(dir);
        GameRuntimeOptions options;
        options.dataDir = dir;
        options.resourceRoot = CUBEFLY_SOURCE_DIR;
        options.logToFile = false;
        options.services.audio.output = AudioSettings::Output::Silent;
        runtime = std::make_unique<GameRuntime>(std::move(options));
        level = LargestLevel(runtime->GetPlatform().Res());
        Preferences& prefs = runtime->GetPlatform().Prefs();
        prefs.SetInt("is_tutorial_completed", 1);
        prefs.SetInt("highest_completed_level", level - 1);
        runtime->Start();
        while (GameManager::Instance() == nullptr) {
            runtime->Step(kDt);
        }
        runtime->Step(kDt);
    }
    ~Run() {
        runtime.reset();
        std::filesystem::remove_all(dir);
    }
    void Reload() {
        GameManager* before = GameManager::Instance();
        before->ReloadAndShowStartPanel();
        while (GameManager::Instance() == before || GameManager::Instance() == nullptr) {
            runtime->Step(kDt);
        }
        runtime->Step(kDt);
    }
};

void BM_InitGameLargestLevel(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        state.PauseTiming();
        run.Reload();
        state.ResumeTiming();
        GameManager::Instance()->InitGame(false);
    }
    state.SetLabel("level " + std::to_string(run.level) + ", " +
                   std::to_string(GameManager::Instance()->GetAllCubes().size()) + " cubes");
}
BENCHMARK(BM_InitGameLargestLevel)->Unit(benchmark::kMicrosecond)->Iterations(50);

void BM_TapOneCube(benchmark::State& state) {
    Run run;
    GameManager::Instance()->InitGame(false);
    while (!GameManager::Instance()->IsGamePlaying()) {
        run.runtime->Step(kDt);
    }
    // A cube deep inside the block: its ray crosses the most boxes.
    const auto& cubes = GameManager::Instance()->GetAllCubes();
    CubeObject* cube = cubes[cubes.size() / 2];
    for (auto _ : state) {
        cube->OnTouch();
        state.PauseTiming();
        // Undo what a bump does, so that every tap sees the same board.
        GameManager::Instance()->AddInvalidMoveLimit();
        GameManager::Instance()->EnableTouch();
        if (cube->IsCompleted()) {
            state.SkipWithError("the middle cube is free; pick a blocked one");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TapOneCube)->Unit(benchmark::kMicrosecond);

// A hint's search on the largest level: as play starts, and halfway through
// (half the cubes flown, each the one a hint showed).
void BM_HintSearch(benchmark::State& state) {
    Run run;
    GameManager* game = GameManager::Instance();
    game->InitGame(false);
    while (!game->IsGamePlaying()) {
        run.runtime->Step(kDt);
    }
    const auto& cubes = game->GetAllCubes();
    const glm::vec3 eye = game->camera3d->GetNode().GetPosition();
    const bool halfway = state.range(0) != 0;
    while (halfway && static_cast<size_t>(game->GetCubesLeft()) > cubes.size() / 2) {
        HintManager::FindHintCube(cubes, eye)->OnTouch();
        for (int frame = 0; frame < 70; ++frame) {  // the flight ends, its box goes
            run.runtime->Step(kDt);
        }
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(HintManager::FindHintCube(cubes, eye));
    }
    state.SetLabel(std::to_string(game->GetCubesLeft()) + " of " + std::to_string(cubes.size()) +
                   " cubes left");
}
BENCHMARK(BM_HintSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// From nothing to the first frame of the scene "Game": the platform, the
// settings, the boot scene with every manager, then the game scene (target
// at most 50 ms). The configuration address is empty, as on a device offline.
void BM_BootToFirstGameFrame(benchmark::State& state) {
    Log::SetStderrEnabled(false);
    const auto dir = std::filesystem::temp_directory_path() / "cubefly-bench-boot";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(dir);
        state.ResumeTiming();
        GameRuntimeOptions options;
        options.dataDir = dir;
        options.resourceRoot = CUBEFLY_SOURCE_DIR;
        options.logToFile = false;
        options.services.audio.output = AudioSettings::Output::Silent;
        auto runtime = std::make_unique<GameRuntime>(std::move(options));
        runtime->Start();
        int frames = 0;
        while (GameManager::Instance() == nullptr) {
            runtime->Step(kDt);
            ++frames;
        }
        runtime->Step(kDt);  // the game scene's first frame
        benchmark::DoNotOptimize(frames);
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_BootToFirstGameFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace cubefly
