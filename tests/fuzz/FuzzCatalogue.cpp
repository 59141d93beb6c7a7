// The catalogue of our other apps as the cross-promotion manager may download
// it: any body. Installing it never throws, leaves the running app out, and
// every icon address in it, whole or relative, gives a local file name that is
// one plain name inside the data directory. The same rules hold for the input
// taken as one address, and a file address made of it decodes back to the path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/FileUtils.h"
#include "crosspromotion/CrossPromotionManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/DataDirectory.h"
#include "tests/fuzz/FuzzSupport.h"

namespace cubefly {
namespace {

constexpr const char* kCatalogueUrl =
    "https://content.invalid/cross-promotion/android/config.json?v=1";
constexpr int kFrames = 4;
constexpr size_t kHashDigits = 32;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '-' || c == '_';
}

void CheckIconName(std::string_view url) {
    const std::string name = CrossPromotionManager::IconFileName(url);
    CUBEFLY_FUZZ_CHECK(name.size() > kHashDigits + 1);
    CUBEFLY_FUZZ_CHECK(name.size() <= kHashDigits + 1 + CrossPromotionManager::kMaxIconNameBytes);
    for (size_t i = 0; i < kHashDigits; ++i) {
        CUBEFLY_FUZZ_CHECK(IsHexDigit(name[i]));
    }
    CUBEFLY_FUZZ_CHECK(name[kHashDigits] == '-');
    for (const char c : name) {
        CUBEFLY_FUZZ_CHECK(IsNameChar(c));
    }
    CUBEFLY_FUZZ_CHECK(DataDirectory::IsSafeRelativeName(name));
    CUBEFLY_FUZZ_CHECK(!FileUtils::GetWriteablePath(name).empty());
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

void CheckFileUrl(std::string_view path) {
    const std::string url = CrossPromotionManager::FileUrl(path);
    constexpr std::string_view kScheme = "file://";
    CUBEFLY_FUZZ_CHECK(url.starts_with(kScheme));
    std::string decoded;
    for (size_t i = kScheme.size(); i < url.size(); ++i) {
        const char c = url[i];
        if (c != '%') {
            CUBEFLY_FUZZ_CHECK(IsNameChar(c) || c == '/' || c == '~');
            decoded.push_back(c);
            continue;
        }
        CUBEFLY_FUZZ_CHECK(i + 2 < url.size());
        const int high = HexValue(url[i + 1]);
        const int low = HexValue(url[i + 2]);
        CUBEFLY_FUZZ_CHECK(high >= 0 && low >= 0);
        decoded.push_back(static_cast<char>(high * 16 + low));
        i += 2;
    }
    CUBEFLY_FUZZ_CHECK(decoded == path);
}

}  // namespace
}  // namespace cubefly

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cubefly::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cubefly;
    const std::string_view bytes = fuzz::Bytes(data, size);
    RunContext& context = fuzz::Context();
    fuzz::Http().SetBody(std::string(bytes));

    // A fresh run: the catalogue is downloaded at the manager's start.
    Engine engine(&context);
    engine.AddPoller([&context] { context.Http().Poll(); });
    CrossPromotionManager* manager =
        engine.CreateNode("CrossPromotionManager")->AddComponent<CrossPromotionManager>();
    manager->androidConfig = kCatalogueUrl;
    for (int frame = 0; frame < kFrames; ++frame) {
        engine.Step(1.0f / 60.0f);
    }
    const std::string& self = context.GetDevice().GetPackageId();
    for (const CrossPromotionGame& game : manager->Games()) {
        CUBEFLY_FUZZ_CHECK(game.bundleId != self);
        CheckIconName(game.icon);
    }
    if (manager->IsInitDone() && !manager->Games().empty()) {
        CUBEFLY_FUZZ_CHECK(manager->RandomGame().has_value());
    }

    CheckIconName(bytes);
    CheckIconName(CrossPromotionManager::ResolveIconAddress(kCatalogueUrl, bytes));
    CheckFileUrl(bytes);
    return 0;
}
