/*
 * Converts cache entries and their list between memory and the JSON of the cache file, with the
 * nlohmann library finding these functions by argument type.
 */
#include "app/CacheObject.h"

#include "platform/JsonRecord.h"

namespace cubefly {

namespace {
// These names are the file format, used for both reading and writing; renaming one would cut off
// the data in files already saved.
constexpr const char* kKey = "key";
constexpr const char* kValue = "value";
constexpr const char* kTimestamp = "timestamp";
constexpr const char* kExpiredSeconds = "expiredSeconds";
constexpr const char* kList = "list";
}  // namespace

void from_json(const nlohmann::json& json, CacheObject& object) {
    JsonRecord::Read(json, kKey, object.key);
    JsonRecord::Read(json, kValue, object.value);
    JsonRecord::Read(json, kTimestamp, object.timestamp);
    JsonRecord::Read(json, kExpiredSeconds, object.expiredSeconds);
}

void to_json(nlohmann::ordered_json& json, const CacheObject& object) {
    // The file's member order: key, value, timestamp, expiredSeconds.
    json = nlohmann::ordered_json::object();
    json[kKey] = object.key;
    json[kValue] = object.value;
    json[kTimestamp] = object.timestamp;
    json[kExpiredSeconds] = object.expiredSeconds;
}

void from_json(const nlohmann::json& json, CacheHolder& holder) {
    const auto found = json.find(kList);
    // A null list counts as absent, while an empty array counts as present.
    holder.hasList = found != json.end() && !found->is_null();
    JsonRecord::Read(json, kList, holder.list);
}

void to_json(nlohmann::ordered_json& json, const CacheHolder& holder) {
    json = nlohmann::ordered_json::object();
    // Created even when there are no entries, so that an empty store is written as [] and not as
    // null, which would read back as no list.
    json[kList] = nlohmann::ordered_json::array();
    for (const CacheObject& object : holder.list) {
        json[kList].push_back(object);
    }
}

}  // namespace cubefly
