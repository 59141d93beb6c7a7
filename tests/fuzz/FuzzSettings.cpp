// A settings file of the host (--settings) over the shipped scene settings:
// any bytes. Loading never throws: it gives settings or nothing (logged), and
// the parts that read their own keys of what it gives (advertising,
// cross-promotion) take them or say why not. The same holds for the bytes
// read as the whole settings text.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Resources.h"
#include "scenes/AdsScene.h"
#include "scenes/CrossPromotionScene.h"
#include "scenes/SceneSettings.h"
#include "tests/fuzz/FuzzSupport.h"

namespace cubefly {
namespace {

void CheckParts(const SceneSettings& settings, const Resources& resources) {
    CUBEFLY_FUZZ_CHECK(settings.raw.is_object());
    (void)AdsSettings::ParseOrDefaults(settings.raw.value("ads", nlohmann::json::object()));
    std::string error;
    const auto promotion = CrossPromotionSettings::Read(settings.raw, resources.Root(), error);
    CUBEFLY_FUZZ_CHECK(promotion.has_value() || !error.empty());
}

}  // namespace
}  // namespace cubefly

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cubefly::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cubefly;
    static const Resources resources(CUBEFLY_SOURCE_DIR);
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::filesystem::path file = fuzz::ScratchDir() / "settings.json";
    fuzz::WriteFile(file, bytes);

    if (const auto loaded = SceneSettings::Load(resources, file)) {
        CheckParts(*loaded, resources);
    }
    std::string error;
    if (const auto parsed = SceneSettings::Parse(bytes, error)) {
        CheckParts(*parsed, resources);
    } else {
        CUBEFLY_FUZZ_CHECK(!error.empty());
    }
    return 0;
}
