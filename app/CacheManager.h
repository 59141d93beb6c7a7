// A small persistent store of strings, each entry with an optional lifetime in
// seconds. Entries live in memory; the file "cache-holder.json" in the data
// directory is read when the component wakes and written when the app goes to
// the background. An ordinary component: its user finds it on its own node or
// adds it there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/CacheObject.h"
#include "engine/Component.h"

namespace cubefly {

class CacheManager : public Component {
public:
    static constexpr const char* CacheHolderFileName = "cache-holder.json";
    // Files larger than this are not read: the store holds a few addresses and
    // paths, so such a file is damaged, and reading it would stall the game.
    static constexpr size_t kMaxFileBytes = 4u * 1024u * 1024u;

    static constexpr const char* kDuplicatedKeyLog = "Dupplicated key: ";
    static constexpr const char* kLoadErrorLog = "Load cache error: ";
    static constexpr const char* kSaveErrorLog = "Save cache error: ";

    // Stores or replaces the entry, stamped with the current time.
    void Set(std::string key, std::string value, int expiredSeconds);
    // The value while the entry lives; nothing when there is none or it has
    // expired (an expired entry is removed).
    std::optional<std::string> Get(std::string_view key);

    // The entries in force, in the store's order (the order of first setting).
    const std::vector<CacheObject>& Entries() const { return entries_; }
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void Load();
    void Save();
    int64_t GetCurrentTimestamp() const;

    const CacheObject* Find(std::string_view key) const;
    void Remove(std::string_view key);
    void Clear();

    std::vector<CacheObject> entries_;
    std::unordered_map<std::string, size_t> index_;
};

}  // namespace cubefly
