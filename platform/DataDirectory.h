// The app's persistent data directory: the only place the game writes files.
// Names that come from outside are resolved through Resolve, which never
// yields a path outside the directory.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace cubefly {

class DataDirectory {
public:
    // Creates the directory (and its parents) when it does not exist yet. A
    // relative root is made absolute against the current working folder.
    explicit DataDirectory(std::filesystem::path root);

    // $XDG_DATA_HOME/cubefly, else ~/.local/share/cubefly, else ./cubefly-data.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return root_; }
    bool IsUsable() const { return usable_; }

    // A relative name made of plain components ("a.json", "icons/b.png");
    // empty, absolute, "." or ".." components, and NUL bytes are refused.
    std::optional<std::filesystem::path> Resolve(std::string_view name) const;

    static bool IsSafeRelativeName(std::string_view name);

private:
    std::filesystem::path root_;
    bool usable_ = false;
};

}  // namespace cubefly
