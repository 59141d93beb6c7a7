/*
 * Picks, creates and checks the folder that stored files live in, then turns names into paths
 * below it. The constructor fixes the root and records whether it can be used, and Resolve joins a
 * name to that root only after IsSafeRelativeName has accepted it.
 */
#include "platform/DataDirectory.h"

#include <cstdlib>
#include <system_error>

#include "platform/Log.h"

namespace cubefly {

namespace {
constexpr std::string_view kAppFolder = "cubefly";

// Fixed against the working folder of the moment it is chosen: paths built
// from it are stored (the cache keeps full paths) and must keep leading to
// the same files.
std::filesystem::path Absolute(std::filesystem::path root) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(root, error);
    return error ? root : absolute;
}
}  // namespace

DataDirectory::DataDirectory(std::filesystem::path root) : root_(Absolute(std::move(root))) {
    std::error_code error;
    std::filesystem::create_directories(root_, error);
    // When creation fails, the directory test is skipped, so the message below still carries the
    // creation error.
    usable_ = !error && std::filesystem::is_directory(root_, error);
    if (!usable_) {
        Log::Error("Data directory " + root_.string() + " is not usable: " + error.message());
    }
}

std::filesystem::path DataDirectory::DefaultRoot() {
    // A relative or empty value is passed over and HOME is tried next.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / kAppFolder;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / kAppFolder;
    }
    return std::filesystem::current_path() / "cubefly-data";
}

bool DataDirectory::IsSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string_view::npos) {
        return false;
    }
    size_t start = 0;
    // The bound includes the end, so "icons/" yields a last, empty part at 6 and is refused, while
    // "icons/b.png" stops once start reaches 12.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> DataDirectory::Resolve(std::string_view name) const {
    if (!IsSafeRelativeName(name)) {
        return std::nullopt;
    }
    // Joining an absolute path would replace root_ altogether, hence the check beforehand.
    return root_ / std::filesystem::path(std::string(name));
}

}  // namespace cubefly
