// One entry of the expiring cache, and the record of the cache file.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace cubefly {

struct CacheObject {
    std::string key;
    std::string value;
    int64_t timestamp = 0;       // when it was set: whole Unix seconds, UTC
    int32_t expiredSeconds = 0;  // lifetime; 0 or less: never expires

    friend bool operator==(const CacheObject&, const CacheObject&) = default;
};

struct CacheHolder {
    std::vector<CacheObject> list;
    bool hasList = false;  // the file named a list (an absent one ends loading)
};

void from_json(const nlohmann::json& json, CacheObject& object);
void to_json(nlohmann::ordered_json& json, const CacheObject& object);
void from_json(const nlohmann::json& json, CacheHolder& holder);
void to_json(nlohmann::ordered_json& json, const CacheHolder& holder);

}  // namespace cubefly
