// Whole-file reads with a size limit: a damaged or hostile file is refused
// from its size before it is read, so it can never cost more than the limit
// in time or memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace cubefly {

struct FileReadResult {
    enum class Status { Ok, Missing, TooLarge, Failed };
    Status status = Status::Missing;
    std::string text;
    std::string error;  // for TooLarge and Failed
};

FileReadResult ReadFileLimited(const std::filesystem::path& path, size_t maxBytes = SIZE_MAX);

}  // namespace cubefly
