/*
 * Builds the resource paths of level texts and swaps the two angles of the few cells that later
 * levels store exchanged.
 */
#include "game/LevelFormat.h"

#include <utility>

namespace cubefly {

namespace {

std::string InFolder(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    std::string path(folder);
    path += '/';
    path += name;
    return path;
}

}  // namespace

void LevelFormat::ExchangeAngles(int level, int cell, glm::ivec3& angles) {
    if (!UsesExchange(level)) {
        return;
    }
    // A cell is listed at most once, so the first match ends the search: at level 30, cell 4 with
    // angles (90, 0, 180) becomes (0, 90, 180).
    for (const Exchange& exchange : kExchanges) {
        if (exchange.cell == cell) {
            std::swap(angles[exchange.first], angles[exchange.second]);
            return;
        }
    }
}

std::string LevelFormat::LevelPath(int level, std::string_view folder) {
    return InFolder(folder, std::to_string(level));
}

std::string LevelFormat::TotalPath(std::string_view folder) {
    return InFolder(folder, kTotalName);
}

}  // namespace cubefly
