// Whole-file access to the persistent data directory. Paths come from
// GetWriteablePath; the file functions refuse any path outside the data
// directory, so a name from outside input can never reach another file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/FileRead.h"

namespace cubefly {

class FileUtils {
public:
    FileUtils() = delete;

    // The data directory joined with `path` ("a.json", "icons/b.png"); empty
    // (and logged) when the name would lead out of the directory.
    static std::string GetWriteablePath(std::string_view path);

    // Create or replace the file in one step: a reader sees the old file or
    // the new one, never a part. False (logged) when it could not be written.
    static bool WriteAllText(const std::string& filePath, std::string_view text);
    static bool WriteAllBytes(const std::string& filePath, std::span<const uint8_t> bytes);

    // The whole file, or the empty string when it does not exist or cannot be
    // read (the latter logged).
    static std::string ReadAllText(const std::string& filePath);

    using ReadResult = FileReadResult;
    // Like ReadAllText, with the reason for no text, and a size limit.
    static ReadResult Read(const std::string& filePath, size_t maxBytes = SIZE_MAX);

    static bool Exists(const std::string& filePath);

    static constexpr const char* kRefusedPath = "File path outside the data directory refused: ";
    static constexpr const char* kWriteError = "File write error: ";
    static constexpr const char* kReadError = "File read error: ";
};

}  // namespace cubefly
