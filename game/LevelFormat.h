// The fixed rules of the level resources: where they live, the empty-cell
// marker, and the angle exchange that later level texts are written with.
// Reader and writer both go through here, so the two can never disagree.
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace cubefly {

class LevelFormat {
public:
    // One exchanged position: the cell at `cell` in the running cell count
    // (every cell line from 0, empty ones included) stores angles `first` and
    // `second` (0 = x, 1 = y, 2 = z) swapped.
    struct Exchange {
        int cell;
        int first;
        int second;
    };

    // Level texts from this number on are written with the exchange.
    static constexpr int kExchangeFromLevel = 30;
    static constexpr std::array<Exchange, 3> kExchanges{{
        {4, 0, 1},   // x and y
        {13, 1, 2},  // y and z
        {22, 0, 2},  // x and z
    }};

    // Limits far above the shipped set (blocks of at most 7 along an axis, 200
    // levels) that keep a damaged text from costing the game or the tool
    // unbounded time and memory.
    static constexpr int kMaxExtent = 32;
    static constexpr int kMaxTotal = 10000;

    static constexpr std::string_view kEmptyCell = "E";
    static constexpr std::string_view kFolder = "Levels";
    static constexpr std::string_view kTotalName = "total";

    static bool UsesExchange(int level) { return level >= kExchangeFromLevel; }

    // Swaps the pair that belongs to `cell` when level `level` uses the
    // exchange; otherwise leaves the angles alone. A swap undoes itself, so
    // the writer and the reader call the same function.
    static void ExchangeAngles(int level, int cell, glm::ivec3& angles);

    // "Levels/12" and "Levels/total"; an empty folder gives "12" and "total".
    static std::string LevelPath(int level, std::string_view folder = kFolder);
    static std::string TotalPath(std::string_view folder = kFolder);
};

}  // namespace cubefly
