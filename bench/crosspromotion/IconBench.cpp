// The largest icon the game accepts (4096 x 4096 pixels, as a PNG and as a
// JPEG), downloaded from a local file, decoded, scaled to the size it is shown
// at, stored and made a sprite: the time the frame thread spends on it, from
// the LoadSprite call to the sprite, over every frame in between (frames 2 ms
// apart). Target: at most 2 ms. The counters say how long the longest single
// frame took and how long the icon took to arrive (the decoder's own thread).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "crosspromotion/CrossPromotionManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RunContext.h"
#include "engine/ui/Sprite.h"
#include "tests/support/TestSupport.h"

#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace cubefly {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kSide = ImageFile::kMaxSide;

// A picture with some detail everywhere (gradients and rings), so that it
// compresses as a real icon would rather than to nothing.
PixelImage Picture() {
    PixelImage image;
    image.width = kSide;
    image.height = kSide;
    image.rgba.resize(static_cast<size_t>(kSide) * kSide * 4);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            uint8_t* p = &image.rgba[(static_cast<size_t>(y) * kSide + x) * 4];
            const double ring = std::sin(std::hypot(x - kSide / 2, y - kSide / 2) * 0.05);
            p[0] = static_cast<uint8_t>(x * 255 / kSide);
            p[1] = static_cast<uint8_t>(y * 255 / kSide);
            p[2] = static_cast<uint8_t>(127 + 120 * ring);
            p[3] = 255;
        }
    }
    return image;
}

void Append(void* context, void* data, int size) {
    auto* out = static_cast<std::string*>(context);
    out->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

struct Fixture {
    test::TempDir dir;
    test::LogCapture quiet;
    RunContext context{PlatformOptions{dir / "data", dir.Path(), false}};
    std::string png;
    std::string jpeg;

    Fixture() {
        const PixelImage picture = Picture();
        const std::vector<uint8_t> encoded = ImageFile::EncodePng(picture);
        png.assign(encoded.begin(), encoded.end());
        stbi_write_jpg_to_func(Append, &jpeg, kSide, kSide, 4, picture.rgba.data(), 90);
        test::WriteFile(dir / "icon.png", png);
        test::WriteFile(dir / "icon.jpg", jpeg);
    }
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void LargestIcon(benchmark::State& state, const char* file) {
    Fixture& fixture = Shared();
    Engine engine(&fixture.context);
    engine.AddPoller([&fixture] { fixture.context.Http().Poll(); });
    auto* manager =
        engine.CreateNode("CrossPromotionManager")->AddComponent<CrossPromotionManager>();
    engine.Step(1.0f / 60.0f);
    const std::string address = CrossPromotionManager::FileUrl((fixture.dir / file).string());
    double longestFrame = 0.0;
    double arrival = 0.0;
    int frames = 0;
    int run = 0;
    for (auto _ : state) {
        // A new address each time, so that neither the memory nor the disk copy answers.
        const std::string url = address + "?run=" + std::to_string(run++);
        bool answered = false;
        std::string error;
        const auto start = Clock::now();
        Clock::duration frameThread = Clock::now() - start;
        auto timed = [&](auto&& work) {
            const auto before = Clock::now();
            work();
            const auto spent = Clock::now() - before;
            frameThread += spent;
            longestFrame = std::max(longestFrame, std::chrono::duration<double>(spent).count());
        };
        timed([&] {
            manager->LoadSprite(
                url, [&](std::shared_ptr<Sprite>) { answered = true; },
                [&](std::string e) {
                    error = std::move(e);
                    answered = true;
                });
        });
        while (!answered && Clock::now() - start < std::chrono::seconds(30)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            timed([&] { engine.Step(1.0f / 60.0f); });
            ++frames;
        }
        if (!answered || !error.empty()) {
            state.SkipWithError(("no icon: " + error).c_str());
            return;
        }
        arrival += std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(std::chrono::duration<double>(frameThread).count());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["longest_frame_ms"] = longestFrame * 1000.0;
    state.counters["arrival_ms"] = arrival * 1000.0 / iterations;
    state.counters["frames"] = frames / iterations;
    state.counters["file_kb"] =
        static_cast<double>(std::string(file).ends_with(".png") ? fixture.png.size()
                                                                : fixture.jpeg.size()) /
        1024.0;
}

void BM_LargestIconPng(benchmark::State& state) {
    LargestIcon(state, "icon.png");
}
void BM_LargestIconJpeg(benchmark::State& state) {
    LargestIcon(state, "icon.jpg");
}
BENCHMARK(BM_LargestIconPng)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LargestIconJpeg)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace cubefly
