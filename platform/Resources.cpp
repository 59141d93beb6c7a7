/*
 * Finds the folder that holds the app's resources and reads files below it. ReadText, Read and
 * Exists all turn their path into a file through Locate, which refuses unsuitable names before the
 * disk is touched. Failures come back as empty or false results.
 */
#include "platform/Resources.h"

#include <system_error>

#include "platform/DataDirectory.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <unistd.h>
#endif

namespace cubefly {

namespace {

std::optional<std::filesystem::path> ExecutableDir() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    std::error_code error;
    // The error_code overload reports a failure here instead of throwing.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error) {
        return exe.parent_path();
    }
    return std::nullopt;
#else
    // The browser build preloads the resources at the root of its file system.
    return std::filesystem::path("/");
#endif
}

bool HoldsResources(const std::filesystem::path& dir) {
    std::error_code error;
    // Either folder is enough; a failed lookup counts as not a directory.
    return std::filesystem::is_directory(dir / "Levels", error) ||
           std::filesystem::is_directory(dir / "assets", error);
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> Resources::FindDefaultRoot() {
    const auto exeDir = ExecutableDir();
    if (!exeDir) {
        return std::nullopt;
    }
    // The first match wins, so resources beside the executable hide installed ones. For
    // /opt/x/bin/game the candidates are /opt/x/bin and /opt/x/share/cubefly.
    for (const auto& candidate : {*exeDir, exeDir->parent_path() / "share" / "cubefly"}) {
        if (HoldsResources(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) const {
    // Must precede the join: operator/ drops root_ when its right side is an absolute path.
    if (!DataDirectory::IsSafeRelativeName(path)) {
        return std::nullopt;
    }
    return root_ / std::filesystem::path(std::string(path));
}

std::optional<std::string> Resources::ReadText(std::string_view path) const {
    const auto file = Locate(path);
    if (!file) {
        return std::nullopt;
    }
    FileReadResult read = ReadFileLimited(*file);
    if (read.status != FileReadResult::Status::Ok) {
        return std::nullopt;
    }
    // The text is a member of a local, so without the move it would be copied.
    return std::move(read.text);
}

FileReadResult Resources::Read(std::string_view path, size_t maxBytes) const {
    const auto file = Locate(path);
    if (!file) {
        return {};
    }
    return ReadFileLimited(*file, maxBytes);
}

bool Resources::Exists(std::string_view path) const {
    const auto file = Locate(path);
    std::error_code error;
    // A directory gives false, as does a refused path, which is never dereferenced.
    return file && std::filesystem::is_regular_file(*file, error);
}

}  // namespace cubefly
