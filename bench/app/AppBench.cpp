// The app frame's hot paths:
//   PlaySound on OpenAL Soft (its null output: the real mixer, no device);
//     target at most 20 us. Each iteration also stops the source again, so the
//     pool stays at its ten sources as in a steady game.
//   Loading and saving a cache of 1,000 entries; target at most 5 ms each.
//     Loading is the component waking up (it reads the file); saving is one
//     trip to the background (an atomic write, flushed to the disk).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/AudioManager.h"
#include "app/CacheManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/Platform.h"
#include "platform/PlatformServices.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

constexpr int kCacheEntries = 1000;

// One platform for the whole program: OpenAL Soft's output is chosen once.
struct Fixture {
    test::TempDir dir;
    RunContext context{PlatformOptions{dir.Path(), dir.Path(), false}, [] {
                           PlatformServicesOptions options;
                           options.audio.output = AudioSettings::Output::OpenAlNull;
                           return options;
                       }()};
    test::LogCapture quiet;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

PcmClip Blip() {
    PcmClip pcm;
    for (int i = 0; i < 4410; ++i) {
        pcm.samples.push_back(static_cast<int16_t>(8000.0 * std::sin(i * 0.14)));
    }
    return pcm;
}

void BM_PlaySound(benchmark::State& state) {
    Fixture& fixture = Shared();
    if (fixture.context.Services().Audio().Name() != "OpenAL Soft") {
        state.SkipWithError("OpenAL Soft is not available");
        return;
    }
    Engine engine(&Shared().context);
    Node* node = engine.CreateNode("audio");
    AudioManager* manager = nullptr;
    {
        Engine::ActivationBatch batch(engine);
        manager = node->AddComponent<AudioManager>();
        // The game's list: the sought clip is the last of eight.
        for (const char* name :
             {"bad", "ready", "put", "lose", "new_high_score", "finish", "gameover", "click"}) {
            manager->sounds.push_back(
                AudioClip::Create(fixture.context.AudioShared(), name, Blip()));
        }
    }
    for (auto _ : state) {
        AudioSource* source = manager->PlaySound("click", 0.7f);
        benchmark::DoNotOptimize(source);
        source->Stop();
    }
    state.counters["pool"] = static_cast<double>(manager->SoundAudioSources().size());
}
BENCHMARK(BM_PlaySound)->Unit(benchmark::kMicrosecond);

void WriteCacheFile(Engine& engine) {
    CacheManager* cache = engine.CreateNode("writer")->AddComponent<CacheManager>();
    for (int i = 0; i < kCacheEntries; ++i) {
        cache->Set("https://cdn.example.org/cross-promotion/icons/" + std::to_string(i) + ".png",
                   "/data/icons/0123456789abcdef0123456789abcdef" + std::to_string(i) + ".png",
                   86400);
    }
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    cache->GetNode().DestroyImmediate();
    engine.Step(0.0f);
}

void BM_CacheLoad(benchmark::State& state) {
    Shared();
    Engine engine(&Shared().context);
    WriteCacheFile(engine);
    for (auto _ : state) {
        CacheManager* cache = engine.CreateNode("cache")->AddComponent<CacheManager>();
        if (cache->Entries().size() != kCacheEntries) {
            state.SkipWithError("the cache file did not load");
            break;
        }
        state.PauseTiming();
        cache->GetNode().DestroyImmediate();
        engine.Step(0.0f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CacheLoad)->Unit(benchmark::kMillisecond);

void BM_CacheSave(benchmark::State& state) {
    Shared();
    Engine engine(&Shared().context);
    WriteCacheFile(engine);
    CacheManager* cache = engine.CreateNode("cache")->AddComponent<CacheManager>();
    benchmark::DoNotOptimize(cache);
    for (auto _ : state) {
        engine.SetApplicationPaused(true);
        engine.SetApplicationPaused(false);
    }
}
BENCHMARK(BM_CacheSave)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cubefly
