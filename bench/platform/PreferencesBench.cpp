// One change of the preferences store, written through to the disk atomically
// (temporary file, flush to the device, rename). Target: at most 2 ms.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Preferences.h"

namespace cubefly {
namespace {

void BM_PreferencesWrite(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "cubefly-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const std::filesystem::path dir = pattern;
    {
        Preferences prefs(dir / "prefs.json");
        // A full record: every key the game keeps.
        for (const char* key : {"total_score", "high_score", "is_tutorial_completed",
                                "highest_completed_level", "theme_index", "battery_saving",
                                "dark_bg", "hard_mode", "SoundOn", "MusicOn", "is_rated"}) {
            prefs.SetInt(key, 1);
        }
        int value = 0;
        for (auto _ : state) {
            prefs.SetInt("total_score", ++value);
        }
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PreferencesWrite)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cubefly
