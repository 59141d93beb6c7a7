// Makes levels from a seed and a difficulty curve: a shape from one of the
// families, then arrows chosen so that the level can be cleared, with more
// cubes blocked and longer chains as the difficulty rises. The same seed and
// curve always give the same levels.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/LevelData.h"
#include "platform/RandomGenerator.h"
#include "tools/DifficultyCurve.h"
#include "tools/Shape.h"

namespace cubefly {

struct GeneratedLevel {
    int level = 0;
    LevelData data;
    std::string family;  // shape family, "tutorial" for level 1
    double difficulty = 0;
    int freeAtStart = 0;
    int longestChain = 0;
    bool good = true;  // within the level's cube range, and fit for random mode from 30 on
    double score = 0;  // nearness to the difficulty's aims; higher is nearer
};

class LevelGenerator {
public:
    static constexpr uint64_t kDefaultSeed = 20261229;
    // The order in which the tutorial's hand leads through level 1.
    static constexpr int kTutorialOrder[4] = {0, 2, 3, 1};

    LevelGenerator(uint64_t seed, DifficultyCurve curve);

    // Level `level` of the set on its own (level 1 is the tutorial). The set
    // may pick a later attempt of a level to keep levels apart.
    GeneratedLevel Generate(int level, int attempt = 0) const;

    // Levels 1 to `count`, no two the same up to a rotation of the block and
    // no family twice in a row.
    std::vector<GeneratedLevel> GenerateSet(int count) const;

    // Level 1: four cubes in a pinwheel; only cube 0 is free at first, and
    // each of 2, 3, 1 is freed by the one before it.
    static LevelData Tutorial();

    // Gives the cells of `shape` arrows: cubes leave in an order made along
    // the way, each pointing where no later cube stands, so the level is
    // always solvable. `hardness` from 0 to 1 steers towards cubes blocked at
    // the start and long chains.
    static LevelData Arrows(const Shape& shape, double hardness, RandomGenerator& random);

    // The best of several arrow sets for `shape` as level `level` of the
    // given difficulty: a level that passes the gate first, then the one
    // nearest the aims. Family is left empty.
    static GeneratedLevel Furnish(const Shape& shape, int level, double difficulty,
                                  RandomGenerator& random);

    // The largest extent of the block at a difficulty (2 to 7).
    static int SizeFor(double difficulty);
    // The share of cubes free at the start that the generator aims for.
    static double FreeShareFor(double difficulty);

private:
    uint64_t seed_;
    DifficultyCurve curve_;
};

}  // namespace cubefly
