/*
 * Formats block sizes, cube lists and blocking cycles as plain text, with no state between calls.
 */
#include "tools/LevelWords.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace cubefly {

std::string LevelWords::Size(const glm::ivec3& size) {
    return fmt::format("{}x{}x{}", size.x, size.y, size.z);
}

std::string LevelWords::Indices(std::span<const int> cubes) {
    return fmt::format("{}", fmt::join(cubes, " "));
}

std::string LevelWords::Cycle(std::span<const int> cycle) {
    if (cycle.empty()) {
        return {};
    }
    std::string links;
    for (size_t i = 0; i < cycle.size(); ++i) {
        // The modulo closes the ring: the last cube is blocked by the first, and a cycle of one
        // cube by itself.
        const int next = cycle[(i + 1) % cycle.size()];
        links += i == 0 ? fmt::format("{} is blocked by {}", cycle[i], next)
                        : fmt::format(", {} by {}", cycle[i], next);
    }
    return fmt::format("cubes {} block each other in a cycle: {}", fmt::join(cycle, ", "), links);
}

}  // namespace cubefly
