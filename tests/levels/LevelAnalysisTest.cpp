// The solver and the level checks of the tool: blocking, clearing orders,
// cycles, chains, the tutorial's order, repeats up to a turn of the block, and
// the generator's promises.
#include <gtest/gtest.h>

#include <set>

#include "game/LevelText.h"
#include "tools/Arrow.h"
#include "tools/LevelAnalysis.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelShapes.h"
#include "tools/LevelSymmetry.h"

namespace cubefly {
namespace {

// Builds a level from cells and arrow directions. A cube's position in the list is its number in
// everything the analysis returns, so reordering a list below changes the expected blockers and
// orders. Directions are stored as angles, which the analysis has to read back.
LevelData Level(glm::ivec3 size, std::initializer_list<std::pair<glm::ivec3, int>> cubes) {
    LevelData data;
    data.size = size;
    for (const auto& [cell, direction] : cubes) {
        data.cubes.push_back({cell, Arrow::Angles(direction), 0});
    }
    return data;
}

TEST(Arrow, AnglesOfTheFormatPointWhereTheEngineSays) {
    // Several angles may mean one direction: 270 and -90 about x both give +y, and 720 and 450
    // reduce to 0 and 90. The third angle turns the cube about its own arrow, so 45 there leaves
    // +x as it is.
    const std::pair<glm::ivec3, int> table[] = {
        {{0, 0, 0}, Arrow::PlusZ},     {{0, 180, 0}, Arrow::MinusZ}, {{0, 90, 0}, Arrow::PlusX},
        {{0, 270, 0}, Arrow::MinusX},  {{0, -90, 0}, Arrow::MinusX}, {{270, 0, 0}, Arrow::PlusY},
        {{-90, 0, 0}, Arrow::PlusY},   {{90, 0, 0}, Arrow::MinusY},  {{0, 90, 45}, Arrow::PlusX},
        {{720, 450, 0}, Arrow::PlusX},
    };
    for (const auto& [angles, direction] : table) {
        EXPECT_EQ(Arrow::FromAngles(angles), direction)
            << angles.x << "," << angles.y << "," << angles.z;
    }
    // The round trip holds in this sense only. Going from angles to a direction and back may give
    // other numbers, as -90 and 270 share a direction.
    for (int direction = 0; direction < Arrow::kCount; ++direction) {
        EXPECT_EQ(Arrow::FromAngles(Arrow::Angles(direction)), direction);
    }
    // Halfway between two axes there is no direction to report, so the result is empty and not the
    // nearest axis.
    EXPECT_FALSE(Arrow::FromAngles({0, 45, 0}).has_value());
}

TEST(LevelAnalysis, BlockersAreEveryCubeOnTheRayInsideTheBlock) {
    // A row along x, all pointing +x, with an empty cell after the first cube:
    // the gap does not help, 0 is blocked by 1 and 2, 1 by 2, and 2 is free.
    const LevelData row = Level({4, 2, 1}, {{{0, 0, 0}, Arrow::PlusX},
                                            {{2, 0, 0}, Arrow::PlusX},
                                            {{2, 1, 0}, Arrow::MinusY},
                                            {{3, 0, 0}, Arrow::PlusX}});
    // Numbers follow the list, not the row: cube 2 is the one above, at (2, 1, 0), pointing down
    // at cube 1, and the end of the row is cube 3.
    const auto analysis = LevelAnalysis::Of(row);
    EXPECT_EQ(analysis.Blockers()[0], (std::vector<int>{1, 3}));
    EXPECT_EQ(analysis.Blockers()[1], (std::vector<int>{3}));
    EXPECT_EQ(analysis.Blockers()[2], (std::vector<int>{1}));
    EXPECT_TRUE(analysis.Blockers()[3].empty());
    EXPECT_EQ(analysis.FreeAtStart(), 1);
    ASSERT_TRUE(analysis.IsSolvable());
    EXPECT_EQ(analysis.Order(), (std::vector<int>{3, 1, 0, 2}));  // in waves: 3 | 1 | 0 2
    // Counted in cubes, not in steps between them: 0 waits for 1, which waits for 3.
    EXPECT_EQ(analysis.LongestChain(), 3);
    EXPECT_FALSE(analysis.FirstBlockedInOrder(analysis.Order()).has_value());
    const int wrong[] = {3, 0, 1, 2};
    // The result is a position in the given order, not a cube number. Once 3 has left, position 1
    // holds cube 0, which cube 1 still blocks.
    EXPECT_EQ(analysis.FirstBlockedInOrder(wrong), 1u);
}

TEST(LevelAnalysis, FindsTheCycleThatRulesOutEveryOrder) {
    // 0 and 2 face each other across the middle cube, which points out; 3 waits on 0.
    const LevelData level = Level({3, 2, 1}, {{{0, 0, 0}, Arrow::PlusX},
                                              {{1, 0, 0}, Arrow::PlusY},
                                              {{2, 0, 0}, Arrow::MinusX},
                                              {{0, 1, 0}, Arrow::MinusY}});
    const auto analysis = LevelAnalysis::Of(level);
    EXPECT_FALSE(analysis.IsSolvable());
    EXPECT_TRUE(analysis.Order().empty());
    // An unsolvable level reports no order and a chain of 0, even though cube 1 could leave at
    // once.
    EXPECT_EQ(analysis.LongestChain(), 0);
    const auto& cycle = analysis.Cycle();
    ASSERT_EQ(cycle.size(), 2u);
    // Compared as a set because the cycle may start at either cube. Cube 3 waits on the cycle
    // without being part of it, and cube 1 stands in the way but is itself free.
    EXPECT_EQ(std::set<int>(cycle.begin(), cycle.end()), (std::set<int>{0, 2}));
    // Each cube of the cycle is blocked by the next one.
    for (size_t i = 0; i < cycle.size(); ++i) {
        const auto& blockers = analysis.Blockers()[cycle[i]];
        // The remainder wraps the index, so the last cube is checked against the first and the
        // ring is proved closed.
        EXPECT_NE(std::find(blockers.begin(), blockers.end(), cycle[(i + 1) % cycle.size()]),
                  blockers.end());
    }
}

TEST(LevelAnalysis, TheTutorialLeavesInItsOrderAndOnlyThatWay) {
    const auto analysis = LevelAnalysis::Of(LevelGenerator::Tutorial());
    ASSERT_EQ(analysis.CubeCount(), 4);
    EXPECT_FALSE(analysis.FirstBlockedInOrder(LevelGenerator::kTutorialOrder).has_value());
    EXPECT_EQ(analysis.FreeAtStart(), 1);  // it teaches: one cube at a time is free
    // A chain as long as the number of cubes makes each one wait for another, in a single line.
    // That rules out any second order, which the check of kTutorialOrder alone would not.
    EXPECT_EQ(analysis.LongestChain(), 4);
}

TEST(LevelSymmetry, TurnedLevelsShareAKeyAndOtherArrowsDoNot) {
    const LevelData level =
        Level({3, 2, 1},
              {{{0, 0, 0}, Arrow::PlusX}, {{2, 0, 0}, Arrow::PlusZ}, {{0, 1, 0}, Arrow::MinusY}});
    const auto key = LevelSymmetry::CanonicalKey(level, LevelAnalysis::Of(level).Directions());
    // The same level turned a quarter about y: (x, y, z) -> (z, y, 2 - x).
    const LevelData turned =
        Level({1, 2, 3},
              {{{0, 0, 0}, Arrow::PlusX}, {{0, 0, 2}, Arrow::MinusZ}, {{0, 1, 2}, Arrow::MinusY}});
    // By that mapping the cube at (2, 0, 0) goes to (0, 0, 0) and its +z arrow becomes +x, while
    // the one at (0, 0, 0) goes to (0, 0, 2) with -z. These two have also swapped places in the
    // list, so the key must not depend on the order of cubes.
    EXPECT_EQ(LevelSymmetry::CanonicalKey(turned, LevelAnalysis::Of(turned).Directions()), key);
    // A mirror image is no turn of the block.
    const LevelData mirrored =
        Level({3, 2, 1},
              {{{2, 0, 0}, Arrow::MinusX}, {{0, 0, 0}, Arrow::PlusZ}, {{2, 1, 0}, Arrow::MinusY}});
    EXPECT_NE(LevelSymmetry::CanonicalKey(mirrored, LevelAnalysis::Of(mirrored).Directions()), key);
    LevelData other = level;
    // The cells stay the same and one arrow is reversed, so a key made from the cells alone would
    // fail here.
    other.cubes[1].angles = Arrow::Angles(Arrow::MinusZ);
    EXPECT_NE(LevelSymmetry::CanonicalKey(other, LevelAnalysis::Of(other).Directions()), key);
}

TEST(LevelGenerator, ArrowsAlwaysGiveASolvableLevelAtAnyHardness) {
    for (const auto& family : LevelShapes::Families()) {
        for (int size = family.minSize; size <= family.maxSize; ++size) {
            for (double hardness : {0.0, 0.5, 1.0}) {
                // The seed depends only on the size and the length of the family's name, so a
                // failure repeats on the next run. The same generator then serves the shape and
                // the arrows, which makes the order of those calls part of the result.
                RandomGenerator random(
                    RandomGenerator::Mix(static_cast<uint64_t>(size), family.name.size()));
                Shape shape = family.make(size, random);
                shape.Crop();
                const LevelData level = LevelGenerator::Arrows(shape, hardness, random);
                const auto analysis = LevelAnalysis::Of(level);
                // Checked before solvability, because a generator that dropped awkward cubes could
                // make any shape solvable.
                ASSERT_EQ(analysis.CubeCount(), shape.Count()) << family.name << " " << size;
                EXPECT_TRUE(analysis.IsSolvable()) << family.name << " " << size;
                EXPECT_TRUE(analysis.OffAxis().empty());
                const glm::ivec3 box = level.size;
                // The size is an upper bound on the longest side; a shape may come out smaller.
                EXPECT_LE(std::max({box.x, box.y, box.z}), size) << family.name;
            }
        }
    }
}

TEST(LevelGenerator, HardnessMeansFewerFreeCubesAndLongerChains) {
    const Shape box({6, 6, 6}, true);
    int freeEasy = 0;
    int freeHard = 0;
    int chainEasy = 0;
    int chainHard = 0;
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        RandomGenerator easy(seed);
        // Two generators with the same seed, so both levels start from the same random sequence
        // and neither call shifts the numbers of the other.
        RandomGenerator hard(seed);
        const auto a = LevelAnalysis::Of(LevelGenerator::Arrows(box, 0.0, easy));
        const auto b = LevelAnalysis::Of(LevelGenerator::Arrows(box, 1.0, hard));
        freeEasy += a.FreeAtStart();
        freeHard += b.FreeAtStart();
        chainEasy += a.LongestChain();
        chainHard += b.LongestChain();
    }
    // Only the totals over the five seeds are compared, so a single seed may go the other way.
    EXPECT_LT(freeHard, freeEasy);
    EXPECT_GT(chainHard, chainEasy);
}

}  // namespace
}  // namespace cubefly
