// One frame step of a scene the size of a busy level screen: 1,000 active
// components and 100 routines that are waiting. Target: at most 20 µs a frame.
#include <benchmark/benchmark.h>

#include "engine/Engine.h"

namespace cubefly {
namespace {

class Spinner final : public Component {
public:
    float angle = 0.0f;

protected:
    void Update() override { angle += 90.0f * DeltaTime(); }
};

Routine WaitLong() {
    for (;;) {
        co_await WaitSeconds{3600.0f};
    }
}

Routine EveryFrame(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await NextFrame{};
    }
}

void BuildScene(Engine& engine, int components, int routines, bool routinesEveryFrame, int* ticks) {
    Node* root = engine.CreateNode("root");
    for (int i = 0; i < components; ++i) {
        Node* node = root->CreateChild(std::to_string(i));
        auto* spinner = node->AddComponent<Spinner>();
        if (i < routines) {
            spinner->StartRoutine(routinesEveryFrame ? EveryFrame(ticks) : WaitLong());
        }
    }
    engine.Step(1.0f / 60.0f);  // everything has started
}

void BM_EngineStep(benchmark::State& state) {
    Engine engine;
    int ticks = 0;
    BuildScene(engine, 1000, 100, state.range(0) != 0, &ticks);
    for (auto _ : state) {
        engine.Step(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(ticks);
    state.SetLabel(state.range(0) != 0 ? "100 routines resumed every frame"
                                       : "100 routines waiting");
}
BENCHMARK(BM_EngineStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cubefly
