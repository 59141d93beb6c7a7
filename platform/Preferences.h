// The preferences store: integers by key, kept in one file of the data
// directory. Every change rewrites the file atomically, so a crash at any
// moment leaves either the state before or the state after the change.
#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace cubefly {

class Preferences {
public:
    // The store never writes a file near this size; a larger one is damaged.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // Reads the file. A missing file means an empty store; a damaged one (not a
    // record, a value that is not an int, larger than kMaxFileBytes) is logged,
    // renamed aside (".corrupt") and the store starts empty.
    explicit Preferences(std::filesystem::path file);

    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    const std::filesystem::path& File() const { return file_; }
    const std::map<std::string, int, std::less<>>& Values() const { return values_; }

    // The on-disk text of a set of values, and its inverse; exposed for tests.
    static std::string Serialize(const std::map<std::string, int, std::less<>>& values);
    // Returns false and an explanation when the text is not a complete record.
    static bool Parse(std::string_view text, std::map<std::string, int, std::less<>>& values,
                      std::string& error);

private:
    void Load();
    void Save() const;
    void SetAside(const std::string& reason) const;

    std::filesystem::path file_;
    std::map<std::string, int, std::less<>> values_;
};

}  // namespace cubefly
