// The level tool as a designer runs it: validate on broken and shipped sets,
// generate's reproducibility and care for existing files, report, solve, show
// and the command line's errors.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "tools/LevelReport.h"
#include "tools/LevelSetCheck.h"
#include "tools/LevelTool.h"

namespace cubefly {
namespace {

namespace fs = std::filesystem;

// The shipped and broken sets are read straight from the source tree. Tests that write do so in a
// TempDir, and new ones must too, or they would change the game's own levels.
const fs::path kSource = CUBEFLY_SOURCE_DIR;
const fs::path kShipped = kSource / "Levels";
const fs::path kBroken = kSource / "tests" / "levels" / "broken";

// The two streams are kept apart so that a test can tell a finding printed to out from an error
// printed to err.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the tool inside the test process. The arguments start with the command, without a program
// name before it.
Outcome Tool(std::vector<std::string> args) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = LevelTool::Run(args, out, err);
    return {status, out.str(), err.str()};
}

bool Contains(const std::string& text, std::string_view fragment) {
    return text.find(fragment) != std::string::npos;
}

TEST(LevelTool, ValidateNamesEveryFaultOfTheBrokenSet) {
    const auto result = LevelSetCheck::Run(kBroken);
    // Must hold before the loop, which indexes levels by the position in the expected list. Entry
    // i stands for level i + 1.
    ASSERT_EQ(result.levels.size(), 6u);
    // Each level holds exactly its one fault; level 6 is fine but beyond "total".
    const std::vector<std::vector<std::string_view>> expected = {
        {"tutorial: cube 2 is still blocked (by cube 3)"},
        {"unsolvable: cubes 0, 1 block each other in a cycle"},
        {"format error", "line 1: short header"},
        {"format error", "line 2: bad number", "\"x0\""},
        {"format error", "line 7: too few cell lines", "after 5 of the 8"},
        {},
    };
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        const auto& faults = result.levels[i].faults;
        // An empty list of fragments means no fault at all. Otherwise there must be exactly one,
        // so a fault that sets off a second report fails here.
        ASSERT_EQ(faults.size(), expected[i].empty() ? 0u : 1u);
        for (const auto fragment : expected[i]) {
            EXPECT_TRUE(Contains(faults.front(), fragment)) << faults.front();
        }
    }
    // The wrong count belongs to the set and not to a level, so it is listed apart from the
    // levels' faults.
    ASSERT_EQ(result.faults.size(), 1u);
    EXPECT_TRUE(Contains(result.faults.front(), "wrong total: \"total\" says 5"))
        << result.faults.front();

    const auto run = Tool({"validate", kBroken.string()});
    EXPECT_EQ(run.status, LevelTool::kFault);
    // Five levels with one fault each and the set's wrong total make 6. The sixth level is still
    // checked although "total" stops at 5.
    EXPECT_TRUE(Contains(run.out, "6 levels checked, 6 faults")) << run.out;
}

TEST(LevelTool, TheShippedSetIsSoundAndTheTutorialKeepsItsOrder) {
    const auto result = LevelSetCheck::Run(kShipped);
    std::ostringstream report;
    // Printed before the first check so that a failure can show the whole report.
    LevelSetCheck::Print(result, report, true);
    EXPECT_TRUE(result.IsOk()) << report.str();
    EXPECT_GE(result.total, 200);
    ASSERT_EQ(static_cast<int>(result.levels.size()), result.total);
    const auto& tutorial = result.levels.front();
    EXPECT_EQ(tutorial.cubes, 4);
    // At least one of the tutorial's four cubes must be blocked at the start, otherwise the order
    // of removal would teach nothing.
    EXPECT_LT(tutorial.freeAtStart, 4);
    int largest = 0;
    for (const auto& level : result.levels) {
        largest = std::max(largest, level.size.x * level.size.y * level.size.z);
        if (level.level >= 30) {
            // From level 30 on, at most half of the cubes may be free at the start: of 40 cubes 20
            // pass and 21 fail.
            EXPECT_LE(level.freeAtStart * 2, level.cubes) << "level " << level.level;
        }
    }
    // An exact match, so the set must contain a block of 343 cells and none larger.
    EXPECT_EQ(largest, 7 * 7 * 7);
}

// Putting a fresh table into a current README changes nothing, so comparing the whole file finds a
// stale one. A change to the shipped levels or to the table's layout therefore needs the README
// refreshed as well.
TEST(LevelTool, TheReadmeTableIsTheReportOfTheShippedSet) {
    const std::string readme = test::ReadFile(kShipped / "README.md");
    const auto table = LevelReport::Table(LevelSetCheck::Run(kShipped));
    const auto refreshed = LevelReport::Replace(readme, table);
    ASSERT_TRUE(refreshed.has_value());
    EXPECT_EQ(*refreshed, readme) << "run: cubefly-levels report Levels --update Levels/README.md";
}

TEST(LevelTool, GenerateIsReproducibleAndTheShippedSetIsItsDefault) {
    test::TempDir dir;
    const auto a = dir / "a";
    const auto b = dir / "b";
    const auto c = dir / "c";
    // Neither count nor seed is given here, so this set shows the defaults, which must reproduce
    // the shipped files byte for byte.
    ASSERT_EQ(Tool({"generate", "--out", a.string(), "--quiet"}).status, LevelTool::kOk);
    ASSERT_EQ(Tool({"generate", "--out", b.string(), "--quiet", "--count", "40"}).status,
              LevelTool::kOk);
    ASSERT_EQ(
        Tool({"generate", "--out", c.string(), "--quiet", "--count", "40", "--seed", "8"}).status,
        LevelTool::kOk);
    EXPECT_EQ(test::ReadFile(a / "total"), test::ReadFile(kShipped / "total"));
    for (int level = 1; level <= 200; ++level) {
        const std::string name = std::to_string(level);
        // ASSERT stops at the first level that differs. A change in the generator would otherwise
        // be reported up to 200 times.
        ASSERT_EQ(test::ReadFile(a / name), test::ReadFile(kShipped / name)) << "level " << level;
    }
    // A shorter set is the start of the longer one; another seed gives other levels.
    int differing = 0;
    for (int level = 1; level <= 40; ++level) {
        const std::string name = std::to_string(level);
        EXPECT_EQ(test::ReadFile(b / name), test::ReadFile(a / name));
        differing += test::ReadFile(c / name) != test::ReadFile(a / name) ? 1 : 0;
    }
    // Of the 40 levels exactly one is the same under both seeds, so the other 39 must all depend
    // on the seed.
    EXPECT_EQ(differing, 39);  // all but the tutorial
    EXPECT_TRUE(LevelSetCheck::Run(c).IsOk());
}

TEST(LevelTool, GenerateReplacesASetOnlyWhenTold) {
    test::TempDir dir;
    const std::string out = (dir / "set").string();
    ASSERT_EQ(Tool({"generate", "--out", out, "--count", "12", "--quiet"}).status, LevelTool::kOk);
    test::WriteFile(dir / "set" / "notes.txt", "keep me");
    // Taken before the refused run, which asks for another seed. Finding the same bytes afterwards
    // shows that the refusal came before this level was rewritten.
    const std::string before = test::ReadFile(dir / "set" / "5");

    const auto refused = Tool({"generate", "--out", out, "--count", "8", "--seed", "3"});
    EXPECT_EQ(refused.status, LevelTool::kFault);
    EXPECT_TRUE(Contains(refused.err, "already holds a level set; add --force")) << refused.err;
    EXPECT_EQ(test::ReadFile(dir / "set" / "5"), before);

    ASSERT_EQ(Tool({"generate", "--out", out, "--count", "8", "--seed", "3", "--force", "--quiet"})
                  .status,
              LevelTool::kOk);
    // The first set had 12 levels and the new one has 8. A leftover level 9 would lie beyond the
    // new total, which the set check reports as a fault.
    EXPECT_FALSE(fs::exists(dir / "set" / "9"));  // the old set's tail goes with it
    EXPECT_EQ(test::ReadFile(dir / "set" / "notes.txt"), "keep me");
    EXPECT_TRUE(LevelSetCheck::Run(dir / "set").IsOk());
}

TEST(LevelTool, SolveAndShowReadTheLevelNumberFromTheFileName) {
    const auto solved = Tool({"solve", (kShipped / "1").string()});
    EXPECT_EQ(solved.status, LevelTool::kOk);
    EXPECT_TRUE(Contains(solved.out, "read as level 1")) << solved.out;
    // The line breaks on both sides make this match a whole line, so a longer solution that
    // contains these numbers does not pass.
    EXPECT_TRUE(Contains(solved.out, "\n0 2 3 1\n")) << solved.out;

    const auto cycle = Tool({"solve", (kBroken / "2").string()});
    // A level without a solution is a fault in the status, yet the cycle is explained on out, as a
    // result of the command.
    EXPECT_EQ(cycle.status, LevelTool::kFault);
    EXPECT_TRUE(Contains(cycle.out, "0 is blocked by 1, 1 by 0")) << cycle.out;

    // Read as level 57 the angles are exchanged back; read as written they are not.
    test::TempDir dir;
    // The copy has a name that is not a number, so the tool cannot take a level from it and does
    // so only when --level is given.
    test::WriteFile(dir / "draft", test::ReadFile(kShipped / "57"));
    const auto asLevel = Tool({"show", (kShipped / "57").string(), "--ascii"});
    const auto explicitLevel = Tool({"show", (dir / "draft").string(), "--level", "57", "--ascii"});
    const auto asWritten = Tool({"show", (dir / "draft").string(), "--ascii"});
    EXPECT_EQ(asLevel.status, LevelTool::kOk);
    EXPECT_TRUE(Contains(asLevel.out, "angle exchange undone"));
    EXPECT_TRUE(Contains(asWritten.out, "read as written"));
    // Drops the first line, so that what it says about the file and the way it was read does not
    // enter the comparison of the drawings.
    const auto body = [](const std::string& text) { return text.substr(text.find('\n')); };
    EXPECT_EQ(body(explicitLevel.out), body(asLevel.out));
    // Holds only while level 57 has a cube at an exchange position whose swapped angles draw
    // differently. Shipped levels that replace this one must keep that true, or another level must
    // be picked.
    EXPECT_NE(body(asWritten.out), body(asLevel.out));
    EXPECT_TRUE(Contains(asLevel.out, "layer y=0 (bottom)"));
}

TEST(LevelTool, CommandLineMistakesGetAClearUsageError) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"solve"},
        {"generate", "--count", "0"},
        {"generate", "--seed", "-1"},
        {"generate", "--curve", "1:0,1:1"},
        {"generate", "--out"},
        {"validate", "--strict"},
        {"validate", "/no/such/folder"},
        {"show", "a", "b"},
    };
    // Each mistake must give the usage status and print the usage text on err, whether it lies in
    // the command, an option, a value or the number of operands.
    for (const auto& args : cases) {
        SCOPED_TRACE(args.empty() ? "(none)" : args.front());
        const auto run = Tool(args);
        EXPECT_EQ(run.status, LevelTool::kUsage);
        EXPECT_TRUE(Contains(run.err, "usage: cubefly-levels")) << run.err;
    }
    // A level file that does not exist is a fault of the input and not of the command line, unlike
    // the missing folder given to validate above. The exact match also rules out a usage text
    // after the message.
    const auto missing = Tool({"show", "/no/such/level"});
    EXPECT_EQ(missing.status, LevelTool::kFault);
    EXPECT_EQ(missing.err, "The level file (/no/such/level) cannot be read: missing resource\n");
}

TEST(LevelTool, HeadersAndTotalsBeyondTheirLimitsAreFormatErrors) {
    test::TempDir dir;
    // The first header has an extent of 0 and so no cells at all, the second exceeds the limit of
    // 32 on each axis. Both must fail at the header.
    for (const char* header : {"0,200,200\n", "40,40,40\n"}) {
        SCOPED_TRACE(header);
        test::WriteFile(dir / "draft", header);
        for (const char* command : {"show", "solve"}) {
            const auto run = Tool({command, (dir / "draft").string()});
            EXPECT_EQ(run.status, LevelTool::kFault);
            // Nothing may be printed before the file has been read completely, so a refused level
            // leaves out empty.
            EXPECT_EQ(run.out, "");
            EXPECT_TRUE(Contains(run.err, "The level file (" + (dir / "draft").string() +
                                              ") cannot be read: line 1: bad size"))
                << run.err;
        }
    }

    fs::create_directory(dir / "set");
    test::WriteFile(dir / "set" / "total", "20000\n");
    // A sound level, so the one fault expected below can come only from the total.
    fs::copy_file(kShipped / "1", dir / "set" / "1");
    const auto result = LevelSetCheck::Run(dir / "set");
    // -1 marks a total that could not be read. The levels are then taken from the files present.
    EXPECT_EQ(result.total, -1);
    ASSERT_EQ(result.levels.size(), 1u);  // the one file, not 20000 missing levels
    EXPECT_TRUE(result.levels[0].faults.empty());
    ASSERT_EQ(result.faults.size(), 1u);
    EXPECT_TRUE(Contains(result.faults[0], "wrong total: ")) << result.faults[0];
    EXPECT_TRUE(Contains(result.faults[0], "above 10000")) << result.faults[0];
}

}  // namespace
}  // namespace cubefly
