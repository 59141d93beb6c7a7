/*
 * Replaces a file's contents by way of a temporary file and a rename, so that a failure before the
 * rename leaves the old file as it was. Each failing step removes the temporary file and names
 * itself in the result.
 */
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/FileSync.h"

namespace cubefly {

namespace {

// Reads errno, so it must run before close or unlink, which may overwrite it.
std::string Describe(const char* step, const std::filesystem::path& path) {
    return std::string(step) + " " + path.string() + ": " + std::strerror(errno);
}

}  // namespace

std::filesystem::path AtomicTempPath(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    // "save.json" becomes "save.json.tmp" in the same folder, as rename cannot cross file systems.
    temp += ".tmp";
    return temp;
}

WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view contents) {
    const std::filesystem::path temp = AtomicTempPath(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {false, Describe("cannot create", temp)};
    }
    const char* data = contents.data();
    size_t left = contents.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            WriteResult result{false, Describe("cannot write", temp)};
            ::close(fd);
            ::unlink(temp.c_str());
            return result;
        }
        // write may take fewer bytes than asked, so the rest goes round again.
        data += written;
        left -= static_cast<size_t>(written);
    }
    // EINVAL means that this kind of file cannot be synced, which is not counted as a failure.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        WriteResult result{false, Describe("cannot flush", temp)};
        ::close(fd);
        ::unlink(temp.c_str());
        return result;
    }
    if (::close(fd) != 0) {
        WriteResult result{false, Describe("cannot close", temp)};
        ::unlink(temp.c_str());
        return result;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        WriteResult result{false, Describe("cannot replace", path)};
        ::unlink(temp.c_str());
        return result;
    }
    // Asked for after the rename, so that the sync finds the new contents under the final name.
    RequestFileSync();
    return {true, {}};
}

}  // namespace cubefly
