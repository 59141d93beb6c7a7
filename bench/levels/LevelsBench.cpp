// The level tool's two hot paths: validating the shipped set (target: at most
// 50 ms) and generating one 7x7x7 level (target: at most 10 ms).
#include <benchmark/benchmark.h>

#include <string>

#include "tools/LevelGenerator.h"
#include "tools/LevelSetCheck.h"
#include "tools/LevelShapes.h"

namespace cubefly {
namespace {

void ValidateShippedSet(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::path(CUBEFLY_SOURCE_DIR) / "Levels";
    for (auto _ : state) {
        const auto result = LevelSetCheck::Run(folder);
        if (!result.IsOk() || result.levels.size() < 200) {
            state.SkipWithError("the shipped set does not validate");
            break;
        }
        benchmark::DoNotOptimize(result.levels.data());
    }
}
BENCHMARK(ValidateShippedSet)->Unit(benchmark::kMillisecond);

// The full 7x7x7 block is the largest level the generator makes (343 cubes):
// one level of it, with every arrow set tried and scored as `generate` does.
void GenerateFullBlock(benchmark::State& state) {
    const Shape block({7, 7, 7}, true);
    uint64_t seed = 1;
    for (auto _ : state) {
        RandomGenerator random(seed++);
        auto level = LevelGenerator::Furnish(block, 200, 1.0, random);
        benchmark::DoNotOptimize(level.data.cubes.data());
    }
}
BENCHMARK(GenerateFullBlock)->Unit(benchmark::kMillisecond);

// One whole level at the top of the curve, as `generate` makes it: shapes and
// arrow sets tried, scored against the aims, the best kept.
void GenerateTopLevel(benchmark::State& state) {
    std::string error;
    const LevelGenerator generator(LevelGenerator::kDefaultSeed,
                                   *DifficultyCurve::Parse(DifficultyCurve::kDefault, error));
    int attempt = 0;
    for (auto _ : state) {
        auto level = generator.Generate(200, attempt++);
        benchmark::DoNotOptimize(level.data.cubes.data());
    }
}
BENCHMARK(GenerateTopLevel)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cubefly
