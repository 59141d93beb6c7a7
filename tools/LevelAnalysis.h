// What a level's arrows make of it: which cubes block which, whether it can
// be cleared (and in which order), or the cycle of cubes that proves it
// cannot. Cube A is blocked by cube B when B lies on A's ray inside the block.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/LevelData.h"

namespace cubefly {

class LevelAnalysis {
public:
    static LevelAnalysis Of(const LevelData& level);

    int CubeCount() const { return static_cast<int>(directions_.size()); }
    // Arrow direction per cube (Arrow::Direction), -1 when off the grid axes.
    const std::vector<int>& Directions() const { return directions_; }
    // Cubes whose arrows do not lie along a grid axis; their rays are not followed.
    const std::vector<int>& OffAxis() const { return offAxis_; }
    // Per cube, the cubes on its ray inside the block, nearest first.
    const std::vector<std::vector<int>>& Blockers() const { return blockers_; }

    int FreeAtStart() const { return freeAtStart_; }
    bool IsSolvable() const { return cycle_.empty(); }
    // A clearing order of every cube, in waves: all cubes free at the start
    // (by index), then all cubes freed by that, and so on. Empty when unsolvable.
    const std::vector<int>& Order() const { return order_; }
    // Cubes in the longest chain in which each must go before the next: the
    // number of waves of Order(). 0 when unsolvable.
    int LongestChain() const { return longestChain_; }
    // Cubes that block each other in a ring: each is blocked by the next, the
    // last by the first. Empty when solvable.
    const std::vector<int>& Cycle() const { return cycle_; }

    // Plays `order` cube by cube; the position in `order` of the first cube
    // that is still blocked (or not a cube of the level) when its turn comes,
    // or nothing when every one of them is free at its turn.
    std::optional<size_t> FirstBlockedInOrder(std::span<const int> order) const;

private:
    std::vector<int> directions_;
    std::vector<int> offAxis_;
    std::vector<std::vector<int>> blockers_;
    std::vector<int> order_;
    std::vector<int> cycle_;
    int freeAtStart_ = 0;
    int longestChain_ = 0;
};

}  // namespace cubefly
