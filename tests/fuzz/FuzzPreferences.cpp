// The preferences file as the game may find it at start: any bytes. Reading
// never throws; a whole record is read with each value exactly the number the
// file holds; a file that is not one is set aside unchanged (so nothing of it
// is lost) and the store starts empty; a change is on disk at once, and a
// fresh read of the file sees the same values.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "platform/Preferences.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cubefly::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace cubefly;
    namespace fs = std::filesystem;
    const std::string_view bytes = fuzz::Bytes(data, size);
    const fs::path file = fuzz::ScratchDir() / "preferences.json";
    fs::path aside = file;
    aside += ".corrupt";
    std::error_code ignored;
    fs::remove(aside, ignored);
    fuzz::WriteFile(file, bytes);

    std::map<std::string, int, std::less<>> parsed;
    std::string error;
    const bool whole = Preferences::Parse(bytes, parsed, error);
    CUBEFLY_FUZZ_CHECK(whole || !error.empty());

    Preferences prefs(file);
    if (whole) {
        CUBEFLY_FUZZ_CHECK(prefs.Values() == parsed);
        const nlohmann::json record = nlohmann::json::parse(bytes);
        for (const auto& [key, value] : parsed) {
            // (The JSON library's own == casts an unsigned number to signed.)
            const nlohmann::json& stored = record.at("values").at(key);
            CUBEFLY_FUZZ_CHECK(stored.is_number_unsigned()
                                   ? value >= 0 &&
                                         stored.get<uint64_t>() == static_cast<uint64_t>(value)
                                   : stored.get<int64_t>() == value);
        }
    } else {
        CUBEFLY_FUZZ_CHECK(prefs.Values().empty());
        CUBEFLY_FUZZ_CHECK(!fs::exists(file));
        CUBEFLY_FUZZ_CHECK(fuzz::ReadFile(aside) == bytes);
    }

    prefs.SetInt("fuzz_probe", static_cast<int>(size));
    const Preferences reread(file);
    CUBEFLY_FUZZ_CHECK(reread.Values() == prefs.Values());
    CUBEFLY_FUZZ_CHECK(reread.GetInt("fuzz_probe", -1) == static_cast<int>(size));
    return 0;
}
