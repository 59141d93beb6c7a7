// The level map: opening it from the start panel, with 200 levels (the
// shipped set) and with 10,000 (the most a level list may hold): the press's
// work (the panel, its cells made and filled, the grid scrolled to the next
// level), the frame that follows and the draw list the renderer reads from
// it (target: at most 2 ms); and one frame of a fling through the grid.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"
#include "game/GameManager.h"
#include "platform/Log.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScenes.h"
#include "screens/LevelMapPanel.h"
#include "screens/StartPanel.h"

namespace cubefly {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Run {
    std::filesystem::path dir;
    std::unique_ptr<GameRuntime> runtime;
    std::vector<UIDrawItem> items;

    // `total` levels (0: the shipped set), the player half way through them.
    explicit Run(int total) {
        Log::SetStderrEnabled(false);
        dir = std::filesystem::temp_directory_path() / "cubefly-bench-level-map";
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "resources" / "Levels");
        std::filesystem::path resources = CUBEFLY_SOURCE_DIR;
        if (total > 0) {
            // The shipped assets and a level list of that length (the map
            // reads no level text).
            resources = dir / "resources";
            std::filesystem::create_directory_symlink(
                std::filesystem::path(CUBEFLY_SOURCE_DIR) / "assets", resources / "assets");
            std::ofstream(resources / "Levels" / "total") << total << "\n";
        } else {
            total = 200;
        }
        GameRuntimeOptions options;
        options.dataDir = dir / "data";
        options.resourceRoot = resources;
        options.logToFile = false;
        options.services.audio.output = AudioSettings::Output::Silent;
        runtime = std::make_unique<GameRuntime>(std::move(options));
        Preferences& prefs = runtime->GetPlatform().Prefs();
        prefs.SetInt("is_tutorial_completed", 1);
        prefs.SetInt("highest_completed_level", total / 2);
        for (int level = 1; level <= total / 2; level += 3) {
            prefs.SetInt("level_best_score_" + std::to_string(level), 10 * level);
            prefs.SetInt("level_best_rating_" + std::to_string(level), 1 + level % 3);
        }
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
    StartPanel& Start() { return StartPanelOf(*GameManager::Instance()); }
    void Reload() {
        GameManager* before = GameManager::Instance();
        before->ReloadAndShowStartPanel();
        while (GameManager::Instance() == before || GameManager::Instance() == nullptr) {
            runtime->Step(kDt);
        }
        runtime->Step(kDt);
    }
    void Frame() {
        runtime->Step(kDt);
        items.clear();
        for (const Canvas* canvas : Canvas::GetEnabledCanvases(runtime->GetEngine())) {
            canvas->CollectDrawList(items);
        }
        benchmark::DoNotOptimize(items.data());
    }
};

void BM_OpenLevelMap(benchmark::State& state) {
    Run run(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh scene each time, as the game's: the map's cells are made at its first opening.
        state.PauseTiming();
        run.Reload();
        state.ResumeTiming();
        run.Start().OnClickLevels();
        run.Frame();
    }
    const LevelMapPanel& map = *run.Start().levelMap;
    if (!map.IsShown() || map.FindCell(map.GetLevelsInView().first) == nullptr) {
        state.SkipWithError("the map did not open on its levels");
    }
    state.counters["cells"] = static_cast<double>(map.GetCells().size());
}
BENCHMARK(BM_OpenLevelMap)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_LevelMapFlingFrame(benchmark::State& state) {
    Run run(static_cast<int>(state.range(0)));
    run.Start().OnClickLevels();
    run.Frame();
    ScrollView& scroll = *run.Start().levelMap->scrollView;
    float offset = 0.0f;
    for (auto _ : state) {
        // A row and a half a frame: every frame brings new rows into view.
        offset += LevelMapPanel::RowPitch * 1.5f;
        if (offset > scroll.GetMaxOffset()) {
            offset = 0.0f;
        }
        scroll.SetOffset(offset);
        run.Frame();
    }
}
BENCHMARK(BM_LevelMapFlingFrame)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cubefly
