/*
 * Reads and writes files under the data directory of the current run. Every path given for
 * reading, writing or an existence check first passes through Inside, which refuses it or returns
 * its normalized form. Failures come back as a result, false or empty text, not as an exception
 * for a refused path. Callers build their paths with GetWriteablePath.
 */
#include "app/FileUtils.h"

#include <filesystem>
#include <system_error>

#include "engine/RunContext.h"
#include "platform/AtomicFile.h"
#include "platform/Log.h"

namespace cubefly {

namespace {

// The path, when it names something strictly inside the data directory.
std::optional<std::filesystem::path> Inside(const std::string& filePath) {
    // An embedded null character would end the name early in system calls that take C strings.
    if (filePath.empty() || filePath.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    const std::filesystem::path root = RunContext::Current().Data().Root().lexically_normal();
    const std::filesystem::path path = std::filesystem::path(filePath).lexically_normal();
    // With root /data, the path /data/a/../b.json normalizes to /data/b.json and gives b.json. A
    // bare b.json has no relation to an absolute root, gives an empty result and is refused, so
    // callers must pass full paths.
    const std::filesystem::path relative = path.lexically_relative(root);
    if (relative.empty() || relative.is_absolute()) {
        return std::nullopt;
    }
    const std::string name = relative.generic_string();
    if (!DataDirectory::IsSafeRelativeName(name)) {
        return std::nullopt;
    }
    return path;
}

bool Write(const std::string& filePath, std::string_view contents) {
    const auto path = Inside(filePath);
    if (!path) {
        Log::Error(FileUtils::kRefusedPath + filePath);
        return false;
    }
    std::error_code error;
    // Passing an error_code keeps a file system failure from throwing; the outcome reported is
    // that of the write below.
    std::filesystem::create_directories(path->parent_path(), error);
    const WriteResult written = WriteFileAtomically(*path, contents);
    if (!written.ok) {
        Log::Error(FileUtils::kWriteError + written.error);
        return false;
    }
    return true;
}

}  // namespace

std::string FileUtils::GetWriteablePath(std::string_view path) {
    const auto resolved = RunContext::Current().Data().Resolve(path);
    if (!resolved) {
        Log::Error(kRefusedPath + std::string(path));
        // Inside refuses an empty path, so passing this result on to a read or write fails there
        // too.
        return {};
    }
    return resolved->string();
}

bool FileUtils::WriteAllText(const std::string& filePath, std::string_view text) {
    return Write(filePath, text);
}

bool FileUtils::WriteAllBytes(const std::string& filePath, std::span<const uint8_t> bytes) {
    // Views the same bytes as characters without copying them.
    return Write(filePath,
                 std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string FileUtils::ReadAllText(const std::string& filePath) {
    ReadResult result = Read(filePath);
    // A missing file has a status of its own and is not logged here.
    if (result.status == ReadResult::Status::Failed) {
        Log::Error(kReadError + result.error);
    }
    // A member of a local is not moved implicitly on return, so without std::move the text would
    // be copied.
    return std::move(result.text);
}

FileUtils::ReadResult FileUtils::Read(const std::string& filePath, size_t maxBytes) {
    ReadResult result;
    const auto path = Inside(filePath);
    if (!path) {
        result.status = ReadResult::Status::Failed;
        // Handed back without logging, which leaves the report to the caller.
        result.error = kRefusedPath + filePath;
        return result;
    }
    return ReadFileLimited(*path, maxBytes);
}

bool FileUtils::Exists(const std::string& filePath) {
    const auto path = Inside(filePath);
    std::error_code error;
    // True for regular files, not for directories; a file system error counts as not existing.
    return path && std::filesystem::is_regular_file(*path, error);
}

}  // namespace cubefly
