// The level text reader: the line rules, the errors it reports, the angle
// exchange and the writer's round trip.
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/LevelFormat.h"
#include "game/LevelText.h"
#include "platform/Resources.h"
#include "tests/support/TestSupport.h"
#include "tools/LevelGenerator.h"

namespace cubefly {
namespace {

// Header 2,1,2: cells (0,0,0), (0,0,1), (1,0,0), (1,0,1); three cubes, one empty.
constexpr std::string_view kPlain = "2,1,2\n0,90,0\nE\n90,0,0\n0,180,0\n";

// Returns an empty board when the text is refused, since an ASSERT cannot leave a function that
// returns a value. The failure is recorded with the reader's own log line, and the calling test
// runs on.
LevelData MustParse(std::string_view text, int level = 5) {
    auto result = LevelText::Parse(text, level);
    EXPECT_TRUE(result.IsOk()) << (result.IsOk() ? "" : result.Error().ToLogLine());
    return result.IsOk() ? result.Value() : LevelData{};
}

// The two ASSERTs come first because the loop indexes b with a's count. They leave this helper but
// not the test that called it. The cubes' line numbers stay out of the comparison, as the same
// board may be spelled with extra empty lines.
void ExpectSameBoard(const LevelData& a, const LevelData& b) {
    ASSERT_EQ(a.size, b.size);
    ASSERT_EQ(a.cubes.size(), b.cubes.size());
    for (size_t i = 0; i < a.cubes.size(); ++i) {
        EXPECT_EQ(a.cubes[i].cell, b.cubes[i].cell) << "cube " << i;
        EXPECT_EQ(a.cubes[i].angles, b.cubes[i].angles) << "cube " << i;
    }
}

TEST(LevelText, ReadsCubesInCreationOrderWithTheirLines) {
    const LevelData level = MustParse(kPlain);
    EXPECT_EQ(level.size, glm::ivec3(2, 1, 2));
    ASSERT_EQ(level.cubes.size(), 3u);
    EXPECT_EQ(level.cubes[0].cell, glm::ivec3(0, 0, 0));
    EXPECT_EQ(level.cubes[0].angles, glm::ivec3(0, 90, 0));
    EXPECT_EQ(level.cubes[1].cell, glm::ivec3(1, 0, 0));
    EXPECT_EQ(level.cubes[1].line, 4);
    EXPECT_EQ(level.cubes[2].cell, glm::ivec3(1, 0, 1));
    EXPECT_EQ(level.cubes[2].angles, glm::ivec3(0, 180, 0));
}

TEST(LevelText, SpellingsOfTheSameBoardReadAlike) {
    const LevelData plain = MustParse(kPlain);
    // The line breaks may be mixed within one text: in the third variant \n\r\n ends a line and
    // adds one empty line, and \r\r does the same with bare CRs. In the last, a plus sign and a
    // minus before zero are both accepted.
    const std::string_view variants[] = {
        "2,1,2\r\n0,90,0\r\nE\r\n90,0,0\r\n0,180,0\r\n",              // CR LF
        "2,1,2\r0,90,0\rE\r90,0,0\r0,180,0",                          // CR, no final break
        "\n\n2,1,2\n\n0,90,0\n\r\nE\n\n\n90,0,0\r\r0,180,0\n\n",      // empty lines anywhere
        "2,1,2,9,junk\n0,90,0,7\nE\n90,0,0,x\n0,180,0,,\n",           // fields beyond the third
        "2,1,2\n0,90,0\nE\n90,0,0\n0,180,0\nthis is ignored\n1,2\n",  // lines after the last cell
        " +2 ,\t1, 2\n 0 ,+90, -0\nE\n90 , 0,0\n0,180 ,0 \n",         // signs and blanks
    };
    for (const auto variant : variants) {
        SCOPED_TRACE(std::string(variant));
        ExpectSameBoard(MustParse(variant), plain);
    }
}

TEST(LevelText, FaultsNameTheLevelTheLineAndWhatIsWrong) {
    struct Case {
        std::string_view text;
        LevelErrorKind kind;
        int line;
        std::string_view fragment;
    };
    // Neighbouring rows separate faults that look alike. 2147483647 still fits an int and fails
    // the size limit, while 99999999999 fails as a number. An extent of 0 is what gets reported
    // even when the other extents are far too large. "0,,0" has its three fields, one of them
    // empty, so it is a bad number and not a short cell.
    const Case cases[] = {
        {"", LevelErrorKind::ShortHeader, 1, "empty"},
        {"\n\n2,2\n", LevelErrorKind::ShortHeader, 3, "\"2,2\" holds 2 of the three"},
        {"2,two,2\n", LevelErrorKind::BadNumber, 1, "\"two\""},
        {"2,-1,2\n", LevelErrorKind::BadSize, 1, "below 0"},
        {"0,1000000,1000000\n", LevelErrorKind::BadSize, 1, "an extent of 0"},
        {"3,3,0\nE\n", LevelErrorKind::BadSize, 1, "an extent of 0"},
        {"33,1,1\n", LevelErrorKind::BadSize, 1, "above 32"},
        {"1,1,2147483647\n", LevelErrorKind::BadSize, 1, "above 32"},
        {"1,1,2\n0,0,0\n0,9x,0\n", LevelErrorKind::BadNumber, 3, "\"9x\""},
        {"1,1,2\n0,0,0\n0,99999999999,0\n", LevelErrorKind::BadNumber, 3, "out of range"},
        {"1,1,2\n0,0,0\n   \n", LevelErrorKind::ShortCell, 3,
         "\"   \" holds 1"},  // blanks: a cell line
        {"1,1,2\n0,0,0\ne\n", LevelErrorKind::ShortCell, 3, "\"e\" holds 1 of the three"},
        {"1,1,2\n0,,0\nE\n", LevelErrorKind::BadNumber, 2, "empty field"},
        {"2,2,1\n0,0,0\n\nE\n", LevelErrorKind::TooFewCells, 4, "after 2 of the 4"},
        {"2,2,2\n", LevelErrorKind::TooFewCells, 1, "after 0 of the 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        const auto result = LevelText::Parse(c.text, 42, "Levels/42");
        // Stops here on an unexpected success, because the checks below read Error().
        ASSERT_FALSE(result.IsOk());
        EXPECT_EQ(result.Error().kind, c.kind);
        EXPECT_EQ(result.Error().line, c.line);
        EXPECT_EQ(result.Error().level, 42);
        const std::string line = result.Error().ToLogLine();
        // The message is matched in three pieces, the place, the name of the kind and the detail,
        // so the wording between them can change without touching the table.
        EXPECT_NE(line.find("Level 42 (Levels/42) cannot be read: line " + std::to_string(c.line)),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(LevelError::KindName(c.kind)), std::string::npos) << line;
        EXPECT_NE(line.find(c.fragment), std::string::npos) << line;
    }
}

// The limit of 32 is inclusive on all three axes at once, which makes 32768 cell lines. It is the
// counterpart of the refused "33,1,1". A block made up of empty cells alone is valid too.
TEST(LevelText, TheLargestBlockReads) {
    std::string text = "32,32,32\n";
    for (int cell = 0; cell < 32 * 32 * 32; ++cell) {
        text += "E\n";
    }
    EXPECT_EQ(MustParse(text).size, glm::ivec3(32, 32, 32));
}

TEST(LevelText, TheLevelCountIsOneNumberFromZeroToTenThousand) {
    // 10000 is the last accepted count. 200000000 fits an int, so it is refused by the limit and
    // not by the number conversion.
    const std::pair<std::string_view, std::optional<int>> cases[] = {
        {"0\n", 0},
        {"10000\n", 10000},
        {"10001\n", std::nullopt},
        {"200000000\n", std::nullopt},
        {"-1\n", std::nullopt},
    };
    for (const auto& [text, total] : cases) {
        SCOPED_TRACE(std::string(text));
        const auto result = LevelText::ParseTotal(text, "Levels/total");
        ASSERT_EQ(result.IsOk(), total.has_value());
        if (total) {
            EXPECT_EQ(result.Value(), *total);
        } else {
            EXPECT_EQ(result.Error().kind, LevelErrorKind::BadTotal);
            // rfind with position 0 can match only at the very start, so a result of 0 means that
            // the message begins with this prefix.
            EXPECT_EQ(result.Error().ToLogLine().rfind(
                          "The level count (Levels/total) cannot be read: line 1: bad total: ", 0),
                      0u)
                << result.Error().ToLogLine();
        }
    }
    EXPECT_NE(LevelText::ParseTotal("200000000").Error().ToLogLine().find("above 10000"),
              std::string::npos);
}

// A text read without a level number (the level tool's drafts) is a level file,
// not the level count.
TEST(LevelText, AnUnnumberedLevelTextIsNamedAsALevelFile) {
    const auto result = LevelText::Parse("2,2\n", 0, "drafts/tower");
    ASSERT_FALSE(result.IsOk());
    EXPECT_EQ(result.Error().ToLogLine(),
              "The level file (drafts/tower) cannot be read: line 1: short header: \"2,2\" holds 2 "
              "of the three numbers X,Y,Z");
}

TEST(LevelText, LoadsFromResourcesAndReportsWhatIsMissing) {
    test::TempDir dir;
    std::filesystem::create_directory(dir / "Levels");
    // The count says 2 but only level 1 is written, so that loading level 2 below meets a missing
    // file.
    test::WriteFile(dir / "Levels" / "total", "2\r\n");
    test::WriteFile(dir / "Levels" / "1", std::string(kPlain));
    const Resources resources(dir.Path());

    const auto total = LevelText::LoadTotal(resources);
    ASSERT_TRUE(total.IsOk());
    EXPECT_EQ(total.Value(), 2);
    EXPECT_TRUE(LevelText::Load(resources, 1).IsOk());

    const auto missing = LevelText::Load(resources, 2);
    ASSERT_FALSE(missing.IsOk());
    EXPECT_EQ(missing.Error().kind, LevelErrorKind::MissingResource);
    // A missing resource has no text to point into, so its message carries no line number.
    EXPECT_EQ(missing.Error().ToLogLine(), "Level 2 (Levels/2) cannot be read: missing resource");

    // The same Resources object is used again after the file changes, so this also requires
    // LoadTotal to read the file anew on each call.
    test::WriteFile(dir / "Levels" / "total", "many\n");
    const auto bad = LevelText::LoadTotal(resources);
    ASSERT_FALSE(bad.IsOk());
    EXPECT_EQ(bad.Error().ToLogLine(),
              "The level count (Levels/total) cannot be read: line 1: bad total: \"many\" is not "
              "a decimal integer");
    std::filesystem::remove(dir / "Levels" / "total");
    EXPECT_EQ(LevelText::LoadTotal(resources).Error().kind, LevelErrorKind::MissingResource);
}

// A full 3x3x3 block: the three exchange positions 4, 13 and 22 all hold cubes.
std::string FullBlock(std::string_view angles, std::string_view atFour = {}) {
    std::string text = "3,3,3\n";
    for (int cell = 0; cell < 27; ++cell) {
        // An empty atFour means that cell 4 gets the same angles as the rest. Passing "E" empties
        // that one cell and leaves the others at their positions.
        text += std::string(cell == 4 && !atFour.empty() ? atFour : angles) + "\n";
    }
    return text;
}

// In a 3x3x3 block the position is 9x + 3y + z, so 4, 13 and 22 are (0,1,1), (1,1,1) and (2,1,1).
// Three different angles make each swap visible, and the same text is read one level below the
// threshold and at it.
TEST(LevelText, UndoesTheAngleExchangeFromItsThresholdOn) {
    const std::string text = FullBlock("1,2,3");
    const int threshold = LevelFormat::kExchangeFromLevel;
    const LevelData before = MustParse(text, threshold - 1);
    const LevelData from = MustParse(text, threshold);
    for (int cell = 0; cell < 27; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_EQ(before.cubes[cell].angles, glm::ivec3(1, 2, 3));
        glm::ivec3 expected(1, 2, 3);
        if (cell == 4) {
            expected = {2, 1, 3};  // x and y
        } else if (cell == 13) {
            expected = {1, 3, 2};  // y and z
        } else if (cell == 22) {
            expected = {3, 2, 1};  // x and z
        }
        EXPECT_EQ(from.cubes[cell].angles, expected);
    }
    // An empty cell at an exchange position stays empty and shifts nothing.
    const LevelData withGap = MustParse(FullBlock("1,2,3", "E"), threshold);
    ASSERT_EQ(withGap.cubes.size(), 26u);
    // The exchange goes by the position in the text, empty cells included, and not by the index
    // among the cubes. With cell 4 empty, cell 13 is cubes[12]. Counting cubes alone would give
    // the y and z swap to cell 14.
    EXPECT_EQ(withGap.cubes[12].cell, glm::ivec3(1, 1, 1));  // running count 13
    EXPECT_EQ(withGap.cubes[12].angles, glm::ivec3(1, 3, 2));
}

TEST(LevelText, GeneratedLevelsSurviveTheRoundTripThroughTheExchange) {
    std::string error;
    const LevelGenerator generator(7, *DifficultyCurve::Parse(DifficultyCurve::kDefault, error));
    // The levels lie on both sides of the threshold and right at its edge. Write and Parse must be
    // given the same number, since it decides whether the angles are exchanged.
    for (int level :
         {2, LevelFormat::kExchangeFromLevel - 1, LevelFormat::kExchangeFromLevel, 150}) {
        SCOPED_TRACE(level);
        const LevelData data = generator.Generate(level).data;
        const std::string text = LevelText::Write(data, level);
        ExpectSameBoard(MustParse(text, level), data);
    }
}

// The round trip would also pass if writer and reader both left the exchange out, so this test
// pins the stored text itself. Each swap is its own inverse: 1,2,3 at cell 4 is written as 2,1,3,
// which the reader turns back into 1,2,3.
TEST(LevelText, TheWriterStoresTheExchangedAnglesAtTheirPositions) {
    LevelData data = MustParse(FullBlock("1,2,3"), 1);
    const std::string text = LevelText::Write(data, LevelFormat::kExchangeFromLevel);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // One header line and 27 cell lines. The header is also why cell n is looked up at n + 1
    // below.
    ASSERT_EQ(lines.size(), 28u);
    for (int cell = 0; cell < 27; ++cell) {
        const std::string expected = cell == 4    ? "2,1,3"
                                     : cell == 13 ? "1,3,2"
                                     : cell == 22 ? "3,2,1"
                                                  : "1,2,3";
        EXPECT_EQ(lines[static_cast<size_t>(cell) + 1], expected) << "cell " << cell;
    }
    // Below the threshold the output must equal the input text byte for byte, the final line break
    // included.
    EXPECT_EQ(LevelText::Write(data, LevelFormat::kExchangeFromLevel - 1), FullBlock("1,2,3"));
}

}  // namespace
}  // namespace cubefly
