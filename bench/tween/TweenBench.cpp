// One frame step with 1,000 running tweens. Target: at most 50 µs a frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/tween/Tweens.h"

namespace cubefly {
namespace {

constexpr int kTweens = 1000;
constexpr float kDt = 1.0f / 60.0f;
// Long enough that no tween ends during a run.
constexpr float kForever = 1.0e6f;

// Every tween a local move of its own node.
void BM_FrameWithLocalMoves(benchmark::State& state) {
    Engine engine;
    Node* root = engine.CreateNode("root");
    for (int i = 0; i < kTweens; ++i) {
        Tweens::LocalMove(*root->CreateChild("n"), {1, 2, 3}, kForever);
    }
    engine.Step(kDt);
    for (auto _ : state) {
        engine.Step(kDt);
    }
    state.counters["tweens"] = static_cast<double>(engine.Tweens().Count());
}
BENCHMARK(BM_FrameWithLocalMoves)->Unit(benchmark::kMicrosecond);

// A mix as on a busy screen: moves, world-axis turns, scales in sequences
// with intervals, and fades, each bound to its target.
void BM_FrameWithMixedTweens(benchmark::State& state) {
    Engine engine;
    Node* root = engine.CreateNode("root");
    int sequences = 0;
    for (int i = 0; i < kTweens; ++i) {
        Node* node = root->CreateChild("n");
        switch (i % 4) {
            case 0:
                Tweens::Move(*node, {1, 2, 3}, kForever).SetEase(Ease::InQuad);
                break;
            case 1:
                Tweens::RotateAddWorld(*node, {0, 30, 0}, kForever);
                break;
            case 2:
                engine.Tweens()
                    .CreateSequence()
                    .AppendInterval(0.01f)
                    .Append(Tweens::Scale(*node, 1.5f, kForever).SetEase(Ease::OutBack))
                    .AppendCallback([&sequences] { ++sequences; });
                break;
            default:
                Tweens::Fade(*node->AddComponent<GroupAlpha>(), 0.0f, kForever)
                    .SetEase(Ease::InOutSine);
                break;
        }
    }
    engine.Step(kDt);
    for (auto _ : state) {
        engine.Step(kDt);
    }
    benchmark::DoNotOptimize(sequences);
}
BENCHMARK(BM_FrameWithMixedTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cubefly
