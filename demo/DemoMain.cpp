// The engine's own demo, shown by `cubefly` until the game's window exists:
// a persistent director and a stage scene, driven on real time for a few
// seconds, printing what the engine does (lifecycle hooks, a scene reload,
// timed actions: a progress bar, a once-per-second tick, a delayed message).
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "app/CoroutineUtils.h"
#include "app/DontDestroyMonoSingleon.h"
#include "app/InSceneSingleton.h"
#include "engine/Engine.h"
#include "platform/Platform.h"

namespace cubefly {
namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr int kStageRuns = 2;

class Stage final : public InSceneSingleton<Stage> {
protected:
    void OnAwake() override {
        InSceneSingleton::OnAwake();
        std::printf("[%6.2fs] Stage: awake (run %d)\n", Time(), ++runs);
    }
    void Start() override {
        progress_ = CoroutineUtils::Lerp(this, 2.0f, [this](float t) { DrawBar(t); });
        ticks_ = CoroutineUtils::Repeat(this, 1.0f, [this] {
            std::printf("[%6.2fs] Stage: tick %d\n", Time(), ++tick_);
        });
        CoroutineUtils::Delay(this, 2.5f, [this] {
            std::printf("[%6.2fs] Stage: done, reloading\n", Time());
            ticks_.Stop();
            GetEngine().LoadScene("Stage");
        });
    }
    void OnBeforeDestroy() override { std::printf("[%6.2fs] Stage: destroyed\n", Time()); }

public:
    static inline int runs = 0;

private:
    // One line per tenth of the way, so the output reads well in a log too.
    void DrawBar(float t) {
        const int tenths = static_cast<int>(t * 10.0f);
        if (tenths == shownTenths_) {
            return;
        }
        shownTenths_ = tenths;
        std::printf("[%6.2fs] Stage: [%s%s] %3d%%\n", Time(), std::string(tenths * 3, '#').c_str(),
                    std::string(30 - tenths * 3, '.').c_str(), tenths * 10);
        std::fflush(stdout);
    }

    CoroutineAction progress_{nullptr};
    CoroutineAction ticks_{nullptr};
    int tick_ = 0;
    int shownTenths_ = -1;
};

class Director final : public DontDestroyMonoSingleon<Director> {
protected:
    void OnAwake() override {
        DontDestroyMonoSingleon::OnAwake();
        std::printf("[%6.2fs] Director: awake, survives scene loads\n", Time());
        GetEngine().LoadScene("Stage");
    }
};

}  // namespace
}  // namespace cubefly

int main() {
    using namespace cubefly;
    Platform platform;
    Engine engine;
    engine.RegisterScene("Boot", [](Scene& scene) {
        scene.CreateRoot("Director")->AddComponent<Director>();
    });
    engine.RegisterScene("Stage", [](Scene& scene) {
        scene.CreateRoot("Stage")->AddComponent<Stage>();
    });
    engine.LoadScene(0);

    std::printf("Cubefly engine demo: %d scenes, 60 frames per second\n", engine.GetSceneCount());
    auto next = std::chrono::steady_clock::now();
    while (Stage::runs <= kStageRuns) {
        engine.Step(kFrameSeconds);
        next += std::chrono::microseconds(static_cast<long>(kFrameSeconds * 1e6f));
        std::this_thread::sleep_until(next);
    }
    std::printf("[%6.2fs] Demo finished after %llu frames\n", engine.Time(),
                static_cast<unsigned long long>(engine.FrameCount()));
    return 0;
}
