// Our random numbers, written out as literal numbers: the same seed must give
// these on every compiler, standard library and platform (the browser build
// included), so any difference in the generator or its mapping fails here.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/Random.h"
#include "platform/RandomGenerator.h"

namespace cubefly {
namespace {

TEST(RandomGenerator, ASeedGivesFixedRawNumbers) {
    // SplitMix64's published sequence for seed 1234567.
    RandomGenerator published(1234567);
    for (const uint64_t expected :
         {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
          4593380528125082431ull, 16408922859458223821ull}) {
        EXPECT_EQ(published.Next(), expected);
    }
    RandomGenerator zero(0);
    EXPECT_EQ(zero.Next(), 16294208416658607535ull);
    EXPECT_EQ(zero.NextSeed(), 7960286522194355700ull);
    zero.Seed(1234567);
    EXPECT_EQ(zero.Next(), 6457827717110365317ull) << "Seed starts the sequence again";

    // The level tool's seed mixing (the shipped level set depends on it).
    EXPECT_EQ(RandomGenerator::Mix(20261229, 1), 8744846065205688119ull);
    EXPECT_EQ(RandomGenerator::Mix(0, 0), 7960286522194355700ull);
}

TEST(RandomGenerator, RangesGiveFixedNumbersAndEmptyRangesDrawNothing) {
    RandomGenerator random(42);
    for (const int expected : {3, 1, 8, 4, 0, 2}) {
        EXPECT_EQ(random.Range(0, 10), expected);
    }
    EXPECT_EQ(random.Range(-5, 5), 0);
    EXPECT_EQ(random.Range(-100, -90), -92);
    EXPECT_EQ(random.Range(7, 8), 7);  // a range of one still draws
    EXPECT_EQ(random.Range(3, 3), 3);  // empty: no draw
    EXPECT_EQ(random.Range(5, 2), 5);  // reversed: no draw
    EXPECT_EQ(random.Range(INT_MIN, INT_MAX), 1205096166);
    EXPECT_EQ(random.Between(INT_MIN, INT_MAX), -145024577);
    EXPECT_EQ(random.Between(4, 4), 4);  // draws
    EXPECT_EQ(random.Between(9, 1), 9);  // empty: no draw
    EXPECT_EQ(random.Below(0), 0u);      // empty: no draw
    EXPECT_EQ(random.Next(), 9470486766231111398ull) << "the draws above, no more, no fewer";

    // Both ends of a small range come up, nothing outside it.
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(random.Range(-3, 4));
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2, 3}));
}

TEST(RandomGenerator, BelowDrawsAgainRatherThanFoldTheTopOfTheRange) {
    // Seed 0's first draw, 16294208416658607535, lies above the largest
    // multiple of 2^63 + 1; folding it by modulo would give
    // 7070836379803831726 and favour the low half. It is drawn again.
    RandomGenerator random(0);
    EXPECT_EQ(random.Below((1ull << 63) + 1), 7960286522194355700ull);
}

TEST(RandomGenerator, UnitValuesComeFromTheTopBitsAndStayBelowOne) {
    RandomGenerator random(42);
    EXPECT_EQ(random.UnitFloat(), 12441394.0f / 16777216.0f);
    EXPECT_EQ(random.UnitFloat(), 2682851.0f / 16777216.0f);
    EXPECT_EQ(random.Unit(), 2509415892804083.0 / 9007199254740992.0);

    // This seed's first draw is all ones, the largest a draw can be.
    const uint64_t allOnes = 3558559446808474027ull;
    EXPECT_EQ(RandomGenerator(allOnes).Next(), UINT64_MAX);
    EXPECT_EQ(RandomGenerator(allOnes).UnitFloat(), 1.0f - 0x1.0p-24f);
    EXPECT_EQ(RandomGenerator(allOnes).Unit(), 1.0 - 0x1.0p-53);
    EXPECT_FALSE(RandomGenerator(allOnes).Chance(1.0 - 0x1.0p-53));
    // And this one's is zero.
    const uint64_t zero = 7046029254386353131ull;
    EXPECT_EQ(RandomGenerator(zero).UnitFloat(), 0.0f);
    EXPECT_TRUE(RandomGenerator(zero).Chance(0x1.0p-53));
    EXPECT_FALSE(RandomGenerator(zero).Chance(0.0));
}

TEST(RandomGenerator, ShuffleIsAFixedFisherYatesAndShortListsDrawNothing) {
    RandomGenerator random(7);
    std::vector<int> values = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    random.Shuffle(values);
    EXPECT_EQ(values, (std::vector<int>{8, 1, 5, 9, 0, 4, 3, 2, 6, 7}));

    RandomGenerator fresh(7);
    std::vector<int> none;
    std::vector<int> one = {5};
    fresh.Shuffle(none);
    fresh.Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_EQ(fresh.Next(), RandomGenerator(7).Next());
}

TEST(Random, TheRunsGeneratorFollowsItsSeed) {
    for (int run = 0; run < 2; ++run) {
        Random::Seed(42);
        EXPECT_EQ(Random::Range(0, 10), 3);
        EXPECT_EQ(Random::Range(4, 4), 4);  // empty: no draw
        EXPECT_EQ(Random::Value(), 2682851.0f / 16777216.0f);
        EXPECT_EQ(Random::NextSeed(), 5139283748462763858ull);
        EXPECT_EQ(Random::Range(INT_MIN, INT_MIN + 1), INT_MIN);
    }
}

}  // namespace
}  // namespace cubefly
