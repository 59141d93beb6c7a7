// The preferences store: integers by key, kept in one file of the data
// directory, always rewritten whole and atomically, so a crash at any moment
// leaves either the state before or the state after a write. By default
// every change is a write. A store that batches (the game's: its frame loop
// commits at the end of every frame) writes the changes of a batch as one
// file, on a thread of its own: the frame pays for no disk flush, and the
// changes a frame makes together (a level's end: total score, high score,
// level reached) land whole or not at all.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace cubefly {

class Preferences {
public:
    // The store never writes a file near this size; a larger one is damaged.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // Reads the file. A missing file means an empty store; a damaged one (not a
    // record, a value that is not an int, larger than kMaxFileBytes) is logged,
    // renamed aside (".corrupt") and the store starts empty.
    explicit Preferences(std::filesystem::path file);
    // Commits what is left and waits until it has landed.
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Batching on: changes wait for Commit. Off (the default): each change is
    // written at once (what is waiting is committed first).
    void SetBatched(bool batched);
    bool IsBatched() const { return batched_; }
    // Hands the changes since the last commit, if any, to the writer as one
    // file; returns at once. A failure of an earlier write is logged here.
    void Commit();
    // Waits until every committed write has landed (or failed, logged).
    void Flush();
    // Files written so far (each one atomic write).
    size_t WriteCount() const;

    const std::filesystem::path& File() const { return file_; }
    const std::map<std::string, int, std::less<>>& Values() const { return values_; }

    // The on-disk text of a set of values, and its inverse; exposed for tests.
    static std::string Serialize(const std::map<std::string, int, std::less<>>& values);
    // Returns false and an explanation when the text is not a complete record.
    static bool Parse(std::string_view text, std::map<std::string, int, std::less<>>& values,
                      std::string& error);

private:
    void Load();
    void Changed();
    void Save();
    void SetAside(const std::string& reason) const;
    void WriterLoop();
    void LogWriteFailure();

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
    bool batched_ = false;
    bool dirty_ = false;

    // The writer of a batching store: the latest committed text waits in
    // pending_ (a newer commit replaces one that has not started).
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable landed_;
    std::optional<std::string> pending_;
    bool writing_ = false;
    bool stopping_ = false;
    size_t writes_ = 0;
    std::string failure_;  // of the last write, logged on the frame thread
    std::thread writer_;
};

}  // namespace cubefly
