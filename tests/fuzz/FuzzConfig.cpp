// The remote configuration as the configuration manager may download it: any
// body. The load never throws, its callback runs exactly once, and the review
// question has an answer afterwards.
#include <cstddef>
#include <cstdint>

#include "app/ConfigManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {
constexpr const char* kConfigUrl = "https://config.invalid/app-config.json";
constexpr int kFrames = 4;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cubefly::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cubefly;
    RunContext& context = fuzz::Context();
    fuzz::Http().SetBody(std::string(fuzz::Bytes(data, size)));

    // A fresh engine: nothing of an earlier input's configuration carries over.
    Engine engine(&context);
    engine.AddPoller([&context] { context.Http().Poll(); });
    ConfigManager* manager = engine.CreateNode("managers")->AddComponent<ConfigManager>();
    manager->configUrl = kConfigUrl;
    int calls = 0;
    manager->LoadConfig([&calls] { ++calls; });
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.Step(1.0f / 60.0f);
    }
    CUBEFLY_FUZZ_CHECK(calls == 1);
    (void)manager->IsInReview();
    return 0;
}
