/*
 * Keeps the entries in a vector, which fixes their order, and a map from each key to its position
 * in that vector. The two must change together: for every key in the map, the entry at the mapped
 * position carries that key. Expiry is checked when a value is asked for, not by a timer. Loading
 * replaces the whole store; saving writes all of it as one JSON file.
 */
#include "app/CacheManager.h"

#include "app/FileUtils.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/JsonRecord.h"
#include "platform/Log.h"

namespace cubefly {

void CacheManager::Set(std::string key, std::string value, int expiredSeconds) {
    CacheObject object{key, std::move(value), GetCurrentTimestamp(), expiredSeconds};
    if (const auto found = index_.find(key); found != index_.end()) {
        // Replacing in place keeps the entry's position, so the map needs no change.
        entries_[found->second] = std::move(object);
        return;
    }
    // The size is taken before the push, which makes it the position the new entry is about to
    // get.
    index_.emplace(std::move(key), entries_.size());
    entries_.push_back(std::move(object));
}

std::optional<std::string> CacheManager::Get(std::string_view key) {
    const CacheObject* entry = Find(key);
    if (entry == nullptr) {
        return std::nullopt;
    }
    if (entry->expiredSeconds <= 0) {
        return entry->value;
    }
    // Alive while now - timestamp <= expiredSeconds, written so that no
    // timestamp read from a file can overflow; a clock set back before the
    // timestamp gives a negative age, which counts as alive.
    const int64_t now = GetCurrentTimestamp();
    // With timestamp 1000 and a lifetime of 60, the entry lives at 1060 (1000 >= 1000) and has
    // expired at 1061 (1000 < 1001).
    if (entry->timestamp >= now - entry->expiredSeconds) {
        return entry->value;
    }
    // This invalidates the entry pointer found above, so it must not be used afterwards.
    Remove(key);
    return std::nullopt;
}

void CacheManager::Awake() {
    Load();
}

void CacheManager::OnApplicationPause(bool paused) {
    if (paused) {
        Save();
    }
}

void CacheManager::Load() {
    // Cleared first, so each early return below leaves an empty store rather than a partly old
    // one.
    Clear();
    const std::string path = FileUtils::GetWriteablePath(CacheHolderFileName);
    const FileUtils::ReadResult file = FileUtils::Read(path, kMaxFileBytes);
    // No file yet is an ordinary case, such as a first run, and is not logged as an error.
    if (file.status == FileUtils::ReadResult::Status::Missing) {
        return;
    }
    if (file.status != FileUtils::ReadResult::Status::Ok) {
        Log::Error(kLoadErrorLog + file.error);
        return;
    }
    JsonParse<CacheHolder> parsed = JsonRecord::Parse<CacheHolder>(file.text);
    if (parsed.status == JsonParse<CacheHolder>::Status::Failed) {
        Log::Error(kLoadErrorLog + parsed.error);
        return;
    }
    if (parsed.status == JsonParse<CacheHolder>::Status::None) {
        Log::Error(std::string(kLoadErrorLog) + CacheHolderFileName + " holds no record");
        return;
    }
    if (!parsed.record->hasList) {
        return;
    }
    for (CacheObject& object : parsed.record->list) {
        // Of entries with the same key the first is kept; a second one would leave an entry in the
        // vector that the map cannot reach.
        if (index_.contains(object.key)) {
            Log::Error(kDuplicatedKeyLog + object.key);
            continue;
        }
        // The key is copied into the map before the object is moved from. Timestamps stay as read,
        // so a lifetime goes on counting across runs.
        index_.emplace(object.key, entries_.size());
        entries_.push_back(std::move(object));
    }
}

void CacheManager::Save() {
    CacheHolder holder;
    holder.list = entries_;
    const nlohmann::ordered_json json = holder;
    const std::string path = FileUtils::GetWriteablePath(CacheHolderFileName);
    // Text that is not valid UTF-8 is written with replacement characters rather
    // than failing the whole save.
    const std::string text =
        json.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
    if (!FileUtils::WriteAllText(path, text)) {
        Log::Error(std::string(kSaveErrorLog) + CacheHolderFileName + " was not written");
    }
}

int64_t CacheManager::GetCurrentTimestamp() const {
    return static_cast<int64_t>(GetEngine().Context().Clock().UtcSeconds());
}

const CacheObject* CacheManager::Find(std::string_view key) const {
    // The map has no lookup by string_view, so a temporary string is built. The lifetime is not
    // checked here; Get does that.
    const auto found = index_.find(std::string(key));
    return found == index_.end() ? nullptr : &entries_[found->second];
}

void CacheManager::Remove(std::string_view key) {
    const auto found = index_.find(std::string(key));
    if (found == index_.end()) {
        return;
    }
    const size_t position = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Erasing closes the gap in the vector, so later positions drop by one: with a, b, c at 0, 1,
    // 2, removing b moves c to 1.
    for (auto& [name, index] : index_) {
        if (index > position) {
            --index;
        }
    }
}

void CacheManager::Clear() {
    entries_.clear();
    index_.clear();
}

}  // namespace cubefly
