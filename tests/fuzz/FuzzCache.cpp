// The cache file ("cache-holder.json" in the data directory) as the cache
// component may find it when it wakes: any bytes. Loading never throws and
// keeps one entry per key; what it saves when the app goes to the background
// loads again as the same entries (text that is not UTF-8 is saved with
// replacement characters, so only valid text is compared).
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "app/CacheManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "tests/fuzz/FuzzSupport.h"

namespace cubefly {
namespace {

// A run of the app: a fresh engine whose cache loads the file as it wakes.
std::vector<CacheObject> LoadAndSave(bool readEveryEntry) {
    Engine engine(&fuzz::Context());
    CacheManager* cache = engine.CreateNode("cache")->AddComponent<CacheManager>();
    std::set<std::string> keys;
    for (const CacheObject& entry : cache->Entries()) {
        CUBEFLY_FUZZ_CHECK(keys.insert(entry.key).second);
    }
    if (readEveryEntry) {
        // Expired entries go as they are asked for.
        for (const std::string& key : keys) {
            (void)cache->Get(key);
        }
    }
    engine.SetApplicationPaused(true);
    return cache->Entries();
}

}  // namespace
}  // namespace cubefly

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cubefly::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cubefly;
    const std::filesystem::path file =
        fuzz::Context().Data().Root() / CacheManager::CacheHolderFileName;
    fuzz::WriteFile(file, fuzz::Bytes(data, size));

    const std::vector<CacheObject> saved = LoadAndSave(true);
    const std::vector<CacheObject> loaded = LoadAndSave(false);
    bool valid = true;
    for (const CacheObject& entry : saved) {
        valid = valid && fuzz::IsUtf8(entry.key) && fuzz::IsUtf8(entry.value);
    }
    if (valid) {
        CUBEFLY_FUZZ_CHECK(loaded == saved);
    }
    return 0;
}
