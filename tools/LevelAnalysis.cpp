/*
 * Works out who blocks whom by walking each cube's ray through a grid of cube indices, then
 * removes free cubes wave by wave. If the waves reach every cube, their sequence is the clearing
 * order and their number the longest chain. If some cubes remain, a walk from blocker to blocker
 * among them finds a ring. A given order can afterwards be replayed against the stored blockers.
 */
#include "tools/LevelAnalysis.h"

#include <algorithm>

#include "tools/Arrow.h"

namespace cubefly {

LevelAnalysis LevelAnalysis::Of(const LevelData& level) {
    LevelAnalysis analysis;
    const int count = static_cast<int>(level.cubes.size());
    std::vector<int> grid(static_cast<size_t>(std::max(0LL, level.CellCount())), -1);
    for (int i = 0; i < count; ++i) {
        // Cells must lie inside the block, since the index is used unchecked.
        grid[static_cast<size_t>(level.CellIndex(level.cubes[i].cell))] = i;
    }
    const auto inside = [&](const glm::ivec3& p) {
        return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < level.size.x && p.y < level.size.y &&
               p.z < level.size.z;
    };

    analysis.directions_.resize(count);
    analysis.blockers_.resize(count);
    for (int i = 0; i < count; ++i) {
        const auto direction = Arrow::FromAngles(level.cubes[i].angles);
        analysis.directions_[i] = direction.value_or(-1);
        if (!direction) {
            analysis.offAxis_.push_back(i);
            // Without blockers, an off-axis cube counts as free in the waves below.
            continue;
        }
        const glm::ivec3 step = Arrow::Step(*direction);
        for (glm::ivec3 p = level.cubes[i].cell + step; inside(p); p += step) {
            const int other = grid[static_cast<size_t>(level.CellIndex(p))];
            if (other >= 0) {
                analysis.blockers_[i].push_back(other);
            }
        }
    }

    // Waves: every cube whose blockers are all gone leaves together.
    std::vector<int> waiting(count);
    std::vector<std::vector<int>> blocks(count);  // the cubes each cube blocks
    std::vector<int> wave;
    for (int i = 0; i < count; ++i) {
        waiting[i] = static_cast<int>(analysis.blockers_[i].size());
        for (int blocker : analysis.blockers_[i]) {
            blocks[blocker].push_back(i);
        }
        if (waiting[i] == 0) {
            wave.push_back(i);
        }
    }
    analysis.freeAtStart_ = static_cast<int>(wave.size());
    int waves = 0;
    while (!wave.empty()) {
        ++waves;
        std::vector<int> nextWave;
        for (int cube : wave) {
            analysis.order_.push_back(cube);
            for (int blocked : blocks[cube]) {
                // The count reaches zero once, at the last blocker to leave, so no cube is queued
                // twice.
                if (--waiting[blocked] == 0) {
                    nextWave.push_back(blocked);
                }
            }
        }
        // Cubes are freed in the order their blockers left; sorting restores index order within
        // the wave.
        std::sort(nextWave.begin(), nextWave.end());
        wave = std::move(nextWave);
    }
    // A level without cubes also ends here, with zero waves and no cycle, so the search below has
    // at least one cube left to find.
    if (static_cast<int>(analysis.order_.size()) == count) {
        analysis.longestChain_ = waves;
        return analysis;
    }

    // Every cube left over has a blocker that is left over too: following
    // them from any of them must come round to a cube already seen.
    std::vector<int> seenAt(count, -1);
    std::vector<int> path;
    int cube = 0;
    while (waiting[cube] == 0) {
        ++cube;
    }
    while (seenAt[cube] < 0) {
        seenAt[cube] = static_cast<int>(path.size());
        path.push_back(cube);
        // A count above zero marks a cube that never left, so this steps to the nearest blocker
        // still standing.
        for (int blocker : analysis.blockers_[cube]) {
            if (waiting[blocker] > 0) {
                cube = blocker;
                break;
            }
        }
    }
    // The walk may enter the ring midway: for a path 5, 2, 7, 4 that returns to 2, the cycle is 2,
    // 7, 4.
    analysis.cycle_.assign(path.begin() + seenAt[cube], path.end());
    // Drops the partial order, as only a complete one is reported.
    analysis.order_.clear();
    return analysis;
}

std::optional<size_t> LevelAnalysis::FirstBlockedInOrder(std::span<const int> order) const {
    std::vector<bool> gone(directions_.size(), false);
    for (size_t step = 0; step < order.size(); ++step) {
        const int cube = order[step];
        // The range test comes first because it guards the lookups after it. A repeated cube fails
        // at its second turn.
        if (cube < 0 || cube >= CubeCount() || gone[cube] || directions_[cube] < 0) {
            return step;
        }
        for (int blocker : blockers_[cube]) {
            if (!gone[blocker]) {
                return step;
            }
        }
        gone[cube] = true;
    }
    return std::nullopt;
}

}  // namespace cubefly
