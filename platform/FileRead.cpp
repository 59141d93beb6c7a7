/*
 * Loads a whole regular file into memory, giving up as soon as the file is known to break the byte
 * limit. Checks run in order (existence, kind, reported size, opening, chunked reading), and the
 * first that fails sets the status. The text is filled in solely on Ok.
 */
#include "platform/FileRead.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace cubefly {

FileReadResult ReadFileLimited(const std::filesystem::path& path, size_t maxBytes) {
    FileReadResult result;
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return result;  // Missing
    }
    if (!std::filesystem::is_regular_file(status)) {
        result.status = FileReadResult::Status::Failed;
        result.error = path.string() + " is not a file";
        return result;
    }
    // If the size query fails, its value means nothing, so the error is tested first and the limit
    // is left to the read loop.
    const auto size = std::filesystem::file_size(path, error);
    if (!error && size > maxBytes) {
        result.status = FileReadResult::Status::TooLarge;
        result.error = path.string() + " holds " + std::to_string(size) +
                       " bytes, more than the limit of " + std::to_string(maxBytes);
        return result;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        result.status = FileReadResult::Status::Failed;
        result.error = "cannot open " + path.string() + ": " + std::strerror(errno);
        return result;
    }
    std::string text;
    // Room for the whole file at once: grown by doubling, a font's buffer
    // would hold up to twice its size.
    if (!error) {
        text.reserve(static_cast<size_t>(size));
    }
    // Bounded even if the file grows while it is read.
    constexpr size_t kChunk = 64 * 1024;
    char buffer[kChunk];
    while (in) {
        // The last read usually comes up short and ends the loop, yet its bytes still count: 70000
        // bytes arrive as 65536 and then 4464.
        in.read(buffer, kChunk);
        const auto got = static_cast<size_t>(in.gcount());
        if (text.size() + got > maxBytes) {
            result.status = FileReadResult::Status::TooLarge;
            result.error = path.string() + " is larger than the limit of " +
                           std::to_string(maxBytes) + " bytes";
            return result;
        }
        text.append(buffer, got);
    }
    // Reaching the end sets the eof and fail flags, so bad() is what tells a real read error from
    // a normal finish.
    if (in.bad()) {
        result.status = FileReadResult::Status::Failed;
        result.error = "cannot read " + path.string();
        return result;
    }
    result.status = FileReadResult::Status::Ok;
    result.text = std::move(text);
    return result;
}

}  // namespace cubefly
