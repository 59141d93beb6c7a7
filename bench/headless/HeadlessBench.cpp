// A whole level played by script on the headless driver, from the app's start
// to its end panel (the tutorial: boot, intro, four taps, the end sequence):
// how many times faster than real time it runs (target: at least 1,000).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hosts/headless/HeadlessDriver.h"

namespace cubefly {
namespace {

constexpr double kGameSeconds = 7.0;

void BM_TutorialLevelByScript(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "cubefly-bench-headless";
    std::filesystem::create_directories(dir);
    const auto script = dir / "tutorial.txt";
    std::ofstream(script) << "2.2 tap-cube 0\n+0.8 tap-cube 2\n+0.8 tap-cube 3\n+0.8 tap-cube 1\n"
                          << kGameSeconds << " state\n";
    std::vector<std::string> args = {"cubefly", "--headless", "--seed",       "1",
                                     "--trace", "/dev/null",  script.string()};
    std::vector<char*> argv;
    for (auto& arg : args) {
        argv.push_back(arg.data());
    }
    double wall = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = RunHeadless(static_cast<int>(argv.size()), argv.data());
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (status != 0) {
            state.SkipWithError("the script did not run");
            break;
        }
    }
    state.counters["times_real_time"] =
        kGameSeconds * static_cast<double>(state.iterations()) / wall;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TutorialLevelByScript)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace cubefly
