/*
 * Keeps the values in a map and writes the whole map out after a change. Unbatched, Changed saves
 * on the calling thread; batched, it only marks the store dirty until Commit hands a serialized
 * text to WriterLoop. The mutex guards what both threads touch: pending_, writing_, stopping_,
 * writes_ and failure_. The map and the dirty flag have no lock, so the public calls that use them
 * must not run concurrently. Loading goes through Parse, which accepts a file wholly or not at
 * all.
 */
#include "platform/Preferences.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/AtomicFile.h"
#include "platform/FileRead.h"
#include "platform/FileSync.h"
#include "platform/JsonRecord.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

constexpr std::string_view kFormatKey = "format";
constexpr std::string_view kValuesKey = "values";
constexpr int kFormat = 1;
constexpr std::string_view kCorruptSuffix = ".corrupt";
constexpr const char* kUnreadableLog =
    "Preferences file {0} could not be read ({1}); using defaults";
constexpr int64_t kMinValue = std::numeric_limits<int>::min();
constexpr int64_t kMaxValue = std::numeric_limits<int>::max();

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

Preferences::~Preferences() {
    // Commit comes before stopping_ is set: the writer leaves only when nothing is pending, so the
    // last text still gets written. The failure check after the join then reports how that write
    // ended.
    Commit();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) {
        writer_.join();  // it writes what is pending before it stops
    }
    LogWriteFailure();
}

void Preferences::SetBatched(bool batched) {
    if (batched_ && !batched) {
        Commit();
        Flush();
    }
    batched_ = batched;
}

void Preferences::Changed() {
    dirty_ = true;
    if (!batched_) {
        Flush();  // an earlier batch lands first
        Save();
    }
}

void Preferences::Commit() {
    LogWriteFailure();
    if (!dirty_) {
        return;
    }
    dirty_ = false;
    // A snapshot made on the calling thread, so the writer never reads values_ and the caller may
    // go on changing it.
    std::string text = Serialize(values_);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads writes the batch here, still once.
    const WriteResult result = WriteFileAtomically(file_, text);
    {
        const std::lock_guard lock(mutex_);
        ++writes_;
    }
    if (!result.ok) {
        Log::Error("Preferences could not be saved: " + result.error);
    }
    return;
#endif
    {
        const std::lock_guard lock(mutex_);
        // Replaces a text the writer has not picked up yet. No change is lost, since each text
        // holds the whole store: three commits during one slow write lead to one more write, with
        // the third's content.
        pending_ = std::move(text);
        // The thread starts with the first commit that has changes; a store that saves every
        // change directly never needs one.
        if (!writer_.joinable()) {
            writer_ = std::thread([this] { WriterLoop(); });
        }
    }
    wake_.notify_one();
}

void Preferences::Flush() {
    {
        std::unique_lock lock(mutex_);
        // Both conditions are needed: the writer empties pending_ before it writes the file, and
        // writing_ covers that gap. With no writer started both are already clear, so this returns
        // at once.
        landed_.wait(lock, [this] { return !pending_ && !writing_; });
    }
    LogWriteFailure();
}

size_t Preferences::WriteCount() const {
    const std::lock_guard lock(mutex_);
    return writes_;
}

void Preferences::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) {
            return;  // stopping, nothing left
        }
        const std::string text = std::move(*pending_);
        pending_.reset();
        writing_ = true;
        // The disk write runs without the lock, so Commit can leave a newer text meanwhile. The
        // wait tests its condition before sleeping, so the next pass finds that text even though
        // its notification came early.
        lock.unlock();
        const WriteResult result = WriteFileAtomically(file_, text);
        lock.lock();
        writing_ = false;
        ++writes_;
        if (!result.ok) {
            failure_ = result.error;
        }
        landed_.notify_all();
    }
}

void Preferences::LogWriteFailure() {
    std::string failure;
    {
        const std::lock_guard lock(mutex_);
        // The swap takes the message and clears it in one step, so a failure is logged once, and
        // the logging itself runs outside the lock.
        failure.swap(failure_);
    }
    if (!failure.empty()) {
        Log::Error("Preferences could not be saved: " + failure);
    }
}

int Preferences::GetInt(std::string_view key, int defaultValue) const {
    const auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(std::string_view key, int value) {
    const auto it = values_.find(key);
    // Setting the value a key already has causes no write. Setting 0 for an absent key is still a
    // change, as HasKey tells the two apart.
    if (it != values_.end() && it->second == value) {
        return;
    }
    values_.insert_or_assign(std::string(key), value);
    Changed();
}

bool Preferences::HasKey(std::string_view key) const {
    return values_.find(key) != values_.end();
}

void Preferences::DeleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) {
        return;
    }
    values_.erase(it);
    Changed();
}

std::string Preferences::Serialize(const std::map<std::string, int, std::less<>>& values) {
    nlohmann::json record;
    record[std::string(kFormatKey)] = kFormat;
    // Created even when there are no values, because Parse refuses a record without this object.
    record[std::string(kValuesKey)] = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        record[std::string(kValuesKey)][key] = value;
    }
    return record.dump(2) + "\n";
}

bool Preferences::Parse(std::string_view text, std::map<std::string, int, std::less<>>& values,
                        std::string& error) {
    nlohmann::json record;
    try {
        record = JsonRecord::ParseDocument(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return false;
    } catch (const JsonFieldError& e) {
        error = e.what();
        return false;
    }
    if (!record.is_object()) {
        error = "the record is not a JSON object";
        return false;
    }
    const auto found = record.find(kValuesKey);
    if (found == record.end() || !found->is_object()) {
        error = "the record has no \"values\" object";
        return false;
    }
    std::map<std::string, int, std::less<>> parsed;
    for (const auto& [key, value] : found->items()) {
        // True for signed and unsigned integers alike; 1.0 is a floating-point number and fails
        // the whole parse.
        if (!value.is_number_integer()) {
            error = "the value of \"" + key + "\" is not an integer";
            return false;
        }
        // Positive numbers come as unsigned, and the largest of them would read
        // as a negative signed one: each kind is checked in its own type.
        const bool fits =
            value.is_number_unsigned()
                ? value.get<uint64_t>() <= static_cast<uint64_t>(kMaxValue)
                : value.get<int64_t>() >= kMinValue && value.get<int64_t>() <= kMaxValue;
        // For example, 2147483647 passes and 2147483648 is refused; 18446744073709551615, which
        // would read as -1 when signed, is caught by the unsigned comparison.
        if (!fits) {
            error = "the value of \"" + key + "\" is out of range";
            return false;
        }
        parsed.emplace(key, static_cast<int>(value.get<int64_t>()));
    }
    // Assigned only after every entry has passed, so a failed parse leaves the caller's map
    // untouched; Load relies on this to start empty after damage.
    values = std::move(parsed);
    return true;
}

void Preferences::Load() {
    const FileReadResult file = ReadFileLimited(file_, kMaxFileBytes);
    switch (file.status) {
        case FileReadResult::Status::Missing:
            return;
        case FileReadResult::Status::TooLarge:
            SetAside(file.error);
            return;
        case FileReadResult::Status::Failed:
            Log::Error(fmt::format(kUnreadableLog, file_.string(), file.error));
            return;
        case FileReadResult::Status::Ok:
            break;
    }
    std::string error;
    if (!Parse(file.text, values_, error)) {
        SetAside(error);
    }
}

void Preferences::SetAside(const std::string& reason) const {
    std::filesystem::path aside = file_;
    aside += kCorruptSuffix;
    std::error_code fsError;
    // With an error code the rename does not throw; a failure only changes the wording of the log
    // line below.
    std::filesystem::rename(file_, aside, fsError);
    RequestFileSync();
    Log::Error("Preferences file " + file_.string() + " is damaged (" + reason + "); " +
               (fsError ? "it could not be set aside" : "set aside as " + aside.string()) +
               "; using defaults");
}

// Runs on the calling thread once Changed has flushed, so it does not write the file at the same
// time as the writer.
void Preferences::Save() {
    dirty_ = false;
    const WriteResult result = WriteFileAtomically(file_, Serialize(values_));
    {
        const std::lock_guard lock(mutex_);
        ++writes_;
    }
    if (!result.ok) {
        Log::Error("Preferences could not be saved: " + result.error);
    }
}

}  // namespace cubefly
