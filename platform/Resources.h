// Read-only resources of the app (level texts, assets), addressed by a
// relative path such as "Levels/total". They ship next to the executable.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileRead.h"

namespace cubefly {

class Resources {
public:
    // Resources under an explicit root (tests, tools).
    explicit Resources(std::filesystem::path root);

    // The folder next to the running executable that holds "Levels" or
    // "assets", or the installed share/cubefly beside its bin folder.
    static std::optional<std::filesystem::path> FindDefaultRoot();

    const std::filesystem::path& Root() const { return root_; }

    // The whole text of a resource, or nothing when it is missing or the path is
    // not a plain relative one.
    std::optional<std::string> ReadText(std::string_view path) const;
    // The same with a size limit, and the reason when there is no text (a path
    // that is not a plain relative one counts as missing).
    FileReadResult Read(std::string_view path, size_t maxBytes) const;
    bool Exists(std::string_view path) const;

private:
    std::optional<std::filesystem::path> Locate(std::string_view path) const;

    std::filesystem::path root_;
};

}  // namespace cubefly
