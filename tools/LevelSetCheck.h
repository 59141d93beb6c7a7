// Checks a level folder the way the game will read it: "total", every level
// text through the game's reader, solvability, the tutorial's order, and
// levels that repeat one another up to a rotation.
#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <iosfwd>
#include <string>
#include <vector>

namespace cubefly {

struct LevelCheck {
    int level = 0;
    bool read = false;  // the text parsed; the figures below are set
    glm::ivec3 size{0};
    int cubes = 0;
    int freeAtStart = 0;
    int longestChain = 0;
    // Each fault opens with its kind: "format error", "missing level",
    // "no cubes", "off-axis arrow", "unsolvable", "tutorial", "duplicate".
    std::vector<std::string> faults;
};

struct LevelSetCheckResult {
    int total = -1;  // the count in "total"; -1 when it cannot be read
    std::vector<LevelCheck> levels;
    // Faults of the folder as a whole ("wrong total: ...").
    std::vector<std::string> faults;

    size_t FaultCount() const;
    bool IsOk() const { return FaultCount() == 0; }
};

class LevelSetCheck {
public:
    static LevelSetCheckResult Run(const std::filesystem::path& folder);

    // One row per level (size, cubes, free at the start, longest chain), its
    // faults beneath it, and a closing line. `faultsOnly` leaves out the rows
    // of good levels.
    static void Print(const LevelSetCheckResult& result, std::ostream& out, bool faultsOnly);
};

}  // namespace cubefly
