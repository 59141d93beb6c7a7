/*
 * Tests the data behind the game without playing it: the player's record and switches in the
 * preferences, the bag of random levels, the shuffle, and the background colours of a theme.
 * UserData and SettingUtils are called statically and work on the preferences of the fixture's run
 * context, so tests write through one side and check through the other. The random parts depend on
 * the order of seeding, resetting and drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "game/GameManager.h"
#include "game/GlobalData.h"
#include "game/RandomUtils.h"
#include "game/SettingUtils.h"
#include "game/Theme.h"
#include "game/UserData.h"
#include "platform/Random.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

// Member order matters: the context is built on the folder and prefs refers into the context.
// Destruction runs the other way, so the folder outlives the store that writes to it.
class PlayerRecord : public ::testing::Test {
protected:
    test::TempDir dir;
    RunContext context{PlatformOptions{dir / "data", dir.Path(), false}, test::QuietServices()};
    Preferences& prefs = context.Prefs();
};

TEST_F(PlayerRecord, DefaultsAreNeverStored) {
    EXPECT_EQ(UserData::GetTotalScore(), 0);
    EXPECT_FALSE(UserData::IsTutorialCompleted());
    EXPECT_FALSE(SettingUtils::IsHardMode());
    // Reading a missing key must hand back the default without writing it.
    EXPECT_TRUE(prefs.Values().empty());
}

TEST_F(PlayerRecord, ScoresFollowTheirRules) {
    UserData::IncreaseTotalScore(144);
    // 144 - 1000 stops at 0, so the 30 added next gives 30 and not a sum with a hidden debt.
    UserData::IncreaseTotalScore(-1000);  // never below 0
    EXPECT_EQ(UserData::GetTotalScore(), 0);
    UserData::IncreaseTotalScore(30);
    EXPECT_EQ(prefs.GetInt("total_score"), 30);

    EXPECT_TRUE(UserData::UpdateHighScoreIfNeed(144));
    // Matching the high score is not an improvement; only a higher score returns true.
    EXPECT_FALSE(UserData::UpdateHighScoreIfNeed(144));
    EXPECT_FALSE(UserData::UpdateHighScoreIfNeed(10));
    EXPECT_EQ(prefs.GetInt("high_score"), 144);

    UserData::UpdateHighestCompletedLevelIfNeed(4);
    // A lower level completed later must not pull the record back from 4.
    UserData::UpdateHighestCompletedLevelIfNeed(2);
    EXPECT_EQ(prefs.GetInt("highest_completed_level"), 4);
}

// Each level keeps its best score and its best rating apart, each only ever
// raised; a record without them, or with a rating out of the bands, reads as
// no best.
TEST_F(PlayerRecord, ALevelsBestKeepsTheHigherScoreAndTheBetterRating) {
    using Rating = UserData::Rating;
    EXPECT_EQ(UserData::GetLevelBestScore(3), 0);
    EXPECT_EQ(UserData::GetLevelBestRating(3), Rating::None);
    // One win and the bests expected after it. The wins are applied in order to the same level, so
    // each row builds on the rows before.
    struct Win {
        int score;
        Rating rating;
        int bestScore;
        Rating bestRating;
    };
    const Win wins[] = {
        {120, Rating::VeryGood, 120, Rating::VeryGood},
        {100, Rating::Super, 120, Rating::Super},  // a better rating, a lower score
        {240, Rating::Good, 240, Rating::Super},   // hard mode: more points, slower
        {60, Rating::Good, 240, Rating::Super},    // worse in both: nothing changes
    };
    for (const Win& win : wins) {
        UserData::UpdateLevelBestIfNeed(3, win.score, win.rating);
        EXPECT_EQ(UserData::GetLevelBestScore(3), win.bestScore) << win.score;
        EXPECT_EQ(UserData::GetLevelBestRating(3), win.bestRating) << win.score;
    }
    EXPECT_EQ(prefs.GetInt("level_best_score_3"), 240);
    // Ratings are stored as numbers, with 3 for Super.
    EXPECT_EQ(prefs.GetInt("level_best_rating_3"), 3);
    // The level number is part of the key, so wins on level 3 leave level 4 without an entry.
    EXPECT_FALSE(prefs.HasKey("level_best_score_4"));
    // Written past UserData to imitate a damaged file: 7 lies above the top rating of 3 and the
    // score is negative, and both must read as no best.
    prefs.SetInt("level_best_rating_4", 7);
    prefs.SetInt("level_best_score_4", -5);
    EXPECT_EQ(UserData::GetLevelBestRating(4), Rating::None);
    EXPECT_EQ(UserData::GetLevelBestScore(4), 0);
}

TEST_F(PlayerRecord, SwitchesReadTrueOnlyForExactlyOne) {
    // Any other non-zero number counts as off. SetTutorialCompleted then has to replace the 5, not
    // merely notice that something is stored.
    prefs.SetInt("hard_mode", 2);
    prefs.SetInt("is_tutorial_completed", 5);
    EXPECT_FALSE(SettingUtils::IsHardMode());
    EXPECT_FALSE(UserData::IsTutorialCompleted());
    UserData::SetTutorialCompleted();
    EXPECT_TRUE(UserData::IsTutorialCompleted());
}

TEST_F(PlayerRecord, BatterySavingPacesTheDisplayAtOnce) {
    Device& device = context.GetDevice();
    // With nothing stored, saving is off and the interval is 1. Later changes must reach the
    // device within the same call, with no restart, as well as the preferences.
    SettingUtils::SetupBatterySavingOnStart();
    EXPECT_EQ(device.GetVSyncInterval(), 1);
    SettingUtils::SetBatterySaving(true);
    EXPECT_EQ(device.GetVSyncInterval(), 2);
    EXPECT_EQ(prefs.GetInt("battery_saving"), 1);
    SettingUtils::SetBatterySaving(false);
    EXPECT_EQ(device.GetVSyncInterval(), 1);
    EXPECT_EQ(prefs.GetInt("battery_saving"), 0);
}

class RandomBag : public ::testing::Test {
protected:
    // The count file must exist before the component is added, so it is written first. The
    // returned pointer belongs to the engine and must not be used after the fixture is gone.
    GlobalData* BootWithTotal(const std::string& total) {
        std::filesystem::create_directories(dir / "Levels");
        test::WriteFile(dir / "Levels" / "total", total);
        context = std::make_unique<RunContext>(PlatformOptions{dir / "data", dir.Path(), false},
                                               test::QuietServices());
        engine = std::make_unique<Engine>(context.get());
        return engine->CreateNode("global")->AddComponent<GlobalData>();
    }

    // Declared in order of dependence: the engine keeps a raw pointer to the context, so it has to
    // be destroyed first, then the context, then the folder.
    test::TempDir dir;
    std::unique_ptr<RunContext> context;
    std::unique_ptr<Engine> engine;
};

TEST_F(RandomBag, HoldsLevelsThirtyToTheLastOnceEachAndWraps) {
    GlobalData* data = BootWithTotal("40\n");
    EXPECT_EQ(data->GetTotalLevel(), 40);
    std::vector<int> drawn;
    // Levels 30 to 40 are 11 levels, so 11 draws empty the bag once and the twelfth starts over.
    for (int i = 0; i < 11; ++i) {
        drawn.push_back(data->GetRandomLevel());
    }
    // A copy is sorted, because the order drawn is still needed for the check on wrapping.
    std::vector<int> sorted(drawn.begin(), drawn.end());
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(11);
    std::iota(expected.begin(), expected.end(), 30);
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(data->GetRandomLevel(), drawn[0]);  // the same order again
}

class BadLevelList : public RandomBag, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadLevelList, IsLoggedAndRandomModeStillPlays) {
    // The capture has to start before the boot, since the count is read and the error logged
    // there.
    test::LogCapture log;
    GlobalData* data = BootWithTotal(GetParam());
    EXPECT_EQ(data->GetTotalLevel(), 0);
    EXPECT_TRUE(data->GetRandomLevels().empty());
    // An ASSERT, so that the test stops here if the list is empty and errors[0] is not read out of
    // range.
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_EQ(log.Errors()[0].rfind("The level count", 0), 0u) << log.Errors()[0];
    // With an empty bag the draw falls back to level 1, which keeps random mode playable.
    EXPECT_EQ(data->GetRandomLevel(), 1);
}

// "20000": more levels than any set holds, refused rather than allocated.
INSTANTIATE_TEST_SUITE_P(Totals, BadLevelList, ::testing::Values("many", "20000"));

TEST(RandomUtilsTest, ShuffleKeepsTheElements) {
    std::vector<int> values(50);
    std::iota(values.begin(), values.end(), 0);
    RandomUtils::Shuffle(values);
    std::vector<int> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    // Equal after sorting means that nothing was lost or doubled.
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(values, expected);  // one chance in 50! of a false alarm
    std::vector<int> one{7};
    RandomUtils::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
}

// The bag's order follows the run's seed, the same in every run of a process:
// a new run seeds the shuffle afresh from the run's generator.
TEST(RandomUtilsTest, EveryRunShufflesFromTheRunsSeed) {
    const std::vector<int> start = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    // These fixed orders pin down both the generator and the way the shuffle draws from it; a
    // change to either makes the test fail.
    const std::vector<int> firstOfSeed7 = {7, 6, 9, 2, 8, 4, 0, 3, 5, 1};
    for (int run = 0; run < 2; ++run) {
        Random::Seed(7);
        // The reset makes the shuffle forget its generator, so the next call takes a new seed from
        // Random, which was seeded just before. Without it the second run would carry on where the
        // first stopped and give another order.
        GameManager::ResetRunState();
        std::vector<int> first = start;
        RandomUtils::Shuffle(first);
        EXPECT_EQ(first, firstOfSeed7) << "run " << run;
        std::vector<int> second = start;
        RandomUtils::Shuffle(second);  // the same run goes on
        EXPECT_EQ(second, (std::vector<int>{3, 6, 1, 0, 4, 7, 9, 2, 8, 5})) << "run " << run;
    }
    // The shuffle's seed is the run generator's next draw when it is first needed.
    Random::Seed(7);
    // Takes one draw away first, so the shuffle gets the second draw of seed 7 as its seed and the
    // order differs from firstOfSeed7.
    Random::NextSeed();
    RandomUtils::ResetForRun();
    std::vector<int> later = start;
    RandomUtils::Shuffle(later);
    EXPECT_EQ(later, (std::vector<int>{3, 0, 4, 2, 7, 5, 8, 1, 9, 6}));
}

TEST(ThemeTest, ASingleBackgroundColourIsShadedWithFullAlpha) {
    Theme theme{"dusk", {Color(0.2f, 0.4f, 1.0f, 0.5f)}, Color(1.0f, 0.5f, 0.0f, 1.0f)};
    // Repeated, because a choice among a single colour must work every time and give the same
    // result.
    for (int i = 0; i < 3; ++i) {
        const Color color = theme.RandomBackgroundColor();
        // Shading multiplies each channel by 0.95: 0.2 becomes 0.19, 0.4 becomes 0.38 and 1.0
        // becomes 0.95. The alpha of 0.5 is not scaled but replaced by 1.
        EXPECT_FLOAT_EQ(color.r, 0.19f);
        EXPECT_FLOAT_EQ(color.g, 0.38f);
        EXPECT_FLOAT_EQ(color.b, 0.95f);
        EXPECT_EQ(color.a, 1.0f);
    }
}

}  // namespace
}  // namespace cubefly
