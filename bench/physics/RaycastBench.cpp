// Ray casts through the largest block: 7×7×7 cubes with box colliders, the
// block turned as after the intro. Target: at most 5 µs per ray.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "platform/RandomGenerator.h"

namespace cubefly {
namespace {

constexpr int kSide = 7;
constexpr float kMaxDistance = 100.0f;

struct Block {
    Engine engine;
    Node* root = nullptr;
    std::vector<Node*> cubes;

    Block() {
        root = engine.CreateNode("cubeRoot");
        root->SetLocalPosition({0, 0, 20});
        root->Rotate({0, 30, 0}, Space::World);
        root->Rotate({-30, 0, 0}, Space::World);
        Node* parent = root->CreateChild("cubeParent");
        parent->SetLocalPosition(glm::vec3(-(kSide - 1) / 2.0f));
        const glm::vec3 arrows[] = {{0, 90, 0}, {0, 270, 0}, {270, 0, 0},
                                    {90, 0, 0}, {0, 0, 0},   {0, 180, 0}};
        RandomGenerator random(7);
        for (int x = 0; x < kSide; ++x) {
            for (int y = 0; y < kSide; ++y) {
                for (int z = 0; z < kSide; ++z) {
                    Node* cube = parent->CreateChild("cube");
                    cube->SetLocalPosition(glm::vec3(x, y, z));
                    cube->SetLocalEulerAngles(arrows[random.Range(0, 6)]);
                    cube->AddComponent<BoxCollider>();
                    cubes.push_back(cube);
                }
            }
        }
    }
};

// The tap rule: from every cube along its arrow.
void BM_RayPerCubeAlongItsArrow(benchmark::State& state) {
    Block block;
    int hits = 0;
    for (auto _ : state) {
        for (Node* cube : block.cubes) {
            const auto hit = block.engine.Physics().Raycast(cube->GetPosition(), cube->GetForward(),
                                                            kMaxDistance);
            hits += hit.has_value();
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["per_ray"] = benchmark::Counter(
        static_cast<double>(block.cubes.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RayPerCubeAlongItsArrow)->Unit(benchmark::kMicrosecond);

// A tap right after a drag: the block has turned; the boxes are kept in the
// block's own space, so the cast brings the ray into it once and rebuilds
// no box.
void BM_FirstRayAfterTheBlockTurned(benchmark::State& state) {
    Block block;
    Node* cube = block.cubes[block.cubes.size() / 2];
    int hits = 0;
    for (auto _ : state) {
        block.root->Rotate({0.1f, -0.1f, 0.0f}, Space::World);
        const auto hit =
            block.engine.Physics().Raycast(cube->GetPosition(), cube->GetForward(), kMaxDistance);
        hits += hit.has_value();
    }
    benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_FirstRayAfterTheBlockTurned)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace cubefly
