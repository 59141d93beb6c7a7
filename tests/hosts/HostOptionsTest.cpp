// The command line shared by the hosts: its value forms, its typed values and
// their errors, and its usage text.
#include <gmock/gmock.h>

#include <sstream>
#include <string>
#include <vector>

#include "hosts/common/HostOptions.h"

namespace cubefly {
namespace {

using ::testing::HasSubstr;

// A line of every kind, read into plain fields.
struct Line {
    std::filesystem::path dir;
    uint64_t count = 0;
    int width = 0;
    int height = 0;
    int area = 0;
    // Starts below every accepted range, as does the next field, so a handler that never ran can't
    // be mistaken for one that stored a number.
    double at = -1.0;
    double after = -1.0;
    bool verbose = false;
    bool hidden = false;
    std::string file;

    // Every handler captures this, the surrounding Line, and not the local HostOptions. The
    // returned object may therefore be moved about, but the Line must outlive any Parse on it. The
    // order of declaration matters too: the usage test expects the synopsis to open with --dir and
    // then --count.
    HostOptions Declare() {
        HostOptions line("Does a thing.\n");
        // Its help text is empty, and the usage test expects the option to be missing from the
        // listing although it still parses.
        line.Flag("--hidden", "", [this] { hidden = true; });
        line.Path("--dir", "DIR", "a folder", "where to keep it",
                  [this](const std::filesystem::path& path) { dir = path; });
        // Both limits belong to the range: 9 is accepted below, while 1 and 10 are refused.
        line.Whole("--count", "N", 2, 9, "how many", [this](uint64_t number) { count = number; });
        line.Size("--size", 10, 100, "20x30", "how big", [this](int w, int h) {
            width = w;
            height = h;
        });
        // With kAnySide as the upper limit, the error names only the lower one: "at least 1
        // pixel". Storing the product lets one field check both sides, 3x4 giving 12.
        line.Size("--area", 1, HostOptions::kAnySide, "5x5", "any size",
                  [this](int w, int h) { area = w * h; });
        line.Seconds("--at", "SECONDS", 0.5, 10.0, "2.5", "when",
                     [this](double seconds) { at = seconds; });
        // An open upper limit still excludes infinity; "inf" is among the refused values below.
        line.Seconds("--after", "SECONDS", 0.0, HostOptions::kAnySeconds, "30", "how late",
                     [this](double seconds) { after = seconds; });
        line.Flag("--verbose", "say more", [this] { verbose = true; });
        line.Argument("FILE", "what to read", [this](const std::string& name) { file = name; });
        return line;
    }
    // Declares the options afresh on each call, so an option given in one call is not a repeat in
    // the next. The fields of this Line do carry over between calls.
    HostOptionsResult Parse(const std::vector<std::string_view>& arguments) {
        return Declare().Parse(arguments);
    }
};

TEST(HostOptions, EveryKindInBothSpellings) {
    // Both lines must give identical fields. The first puts values in separate arguments and FILE
    // last; the second joins them with "=", puts FILE first and writes the size with a capital X.
    // The values 9, 10x100 and 0.5 sit exactly on limits.
    for (const auto& arguments : std::vector<std::vector<std::string_view>>{
             {"--dir", "/tmp/a b", "--count", "9", "--size", "10x100", "--area", "3x4", "--at",
              "0.5", "--after", "1e3", "--verbose", "in.txt"},
             {"in.txt", "--dir=/tmp/a b", "--count=9", "--size=10X100", "--area=3x4", "--at=0.5",
              "--after=1e3", "--verbose"},
         }) {
        // A new Line for each pass, so values left by the first spelling can't satisfy the checks
        // of the second.
        Line line;
        const HostOptionsResult result = line.Parse(arguments);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(line.dir, "/tmp/a b");
        EXPECT_EQ(line.count, 9u);
        EXPECT_EQ(line.width, 10);
        EXPECT_EQ(line.height, 100);
        EXPECT_EQ(line.area, 12);
        EXPECT_DOUBLE_EQ(line.at, 0.5);
        EXPECT_DOUBLE_EQ(line.after, 1000.0);
        EXPECT_TRUE(line.verbose);
        EXPECT_EQ(line.file, "in.txt");
        EXPECT_TRUE(result.Given("--count"));
        EXPECT_FALSE(result.Given("--hidden"));
        EXPECT_FALSE(result.help);
    }
    // A value is the next argument whatever it looks like; "--" ends the
    // options; help in either spelling, as often as given.
    Line line;
    // Read from the left: --dir swallows "--count" as its folder, -h asks for help, --hidden is
    // set, --help asks again without a "given twice" error, and after "--" the text "--verbose"
    // becomes FILE.
    const HostOptionsResult result =
        line.Parse({"--dir", "--count", "-h", "--hidden", "--help", "--", "--verbose"});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(line.dir, "--count");
    EXPECT_EQ(line.file, "--verbose");
    EXPECT_FALSE(line.verbose);
    EXPECT_TRUE(line.hidden);
    EXPECT_TRUE(result.help);
    // Nothing is compulsory, neither an option nor FILE. The temporary Line lives to the end of
    // the full expression, so the captured pointers stay valid during Parse.
    EXPECT_TRUE(Line().Parse({}).ok);
}

TEST(HostOptions, WrongLinesNameTheOptionOrTheArgument) {
    struct Case {
        std::vector<std::string_view> arguments;
        // Only a part of the message has to match, so several rows stop before the quoted value.
        const char* error;
    };
    // Some rows mark a boundary between two errors. "--dir=" has a value, but an empty one, so it
    // differs from "--count" with nothing after it. "--count 3 --count=4" is a repeat although the
    // spellings differ. "5x99999999999" does not fit a 32-bit side and is reported as a wrong
    // form, not as a side out of range.
    const Case cases[] = {
        {{"--speed", "3"}, "unknown option '--speed'"},
        {{"--speed=3"}, "unknown option '--speed'"},
        {{"-v"}, "unknown option '-v'"},
        {{"a.txt", "b.txt"}, "unexpected argument 'b.txt': only one FILE is taken"},
        {{"--count", "3", "--count=4"}, "option --count is given twice"},
        {{"--verbose", "--verbose"}, "option --verbose is given twice"},
        {{"--count"}, "option --count needs a value"},
        {{"--verbose=yes"}, "option --verbose takes no value"},
        {{"--dir="}, "option --dir needs a folder"},
        {{"--count", "1"}, "option --count wants a whole number from 2 to 9, not '1'"},
        {{"--count", "10"}, "option --count wants a whole number from 2 to 9, not '10'"},
        {{"--count", "+3"}, "option --count wants a whole number from 2 to 9, not '+3'"},
        {{"--count", "-3"}, "option --count wants a whole number from 2 to 9, not '-3'"},
        {{"--count", "3.0"}, "option --count wants a whole number from 2 to 9, not '3.0'"},
        {{"--count", ""}, "option --count wants a whole number from 2 to 9, not ''"},
        {{"--size", "20"}, "option --size wants WIDTHxHEIGHT in pixels, such as 20x30, not '20'"},
        {{"--size", "20x"}, "option --size wants WIDTHxHEIGHT in pixels, such as 20x30"},
        {{"--size", "x20"}, "option --size wants WIDTHxHEIGHT in pixels, such as 20x30"},
        {{"--size", "20x30x2"}, "option --size wants WIDTHxHEIGHT in pixels, such as 20x30"},
        {{"--size", "9x30"}, "option --size wants each side from 10 to 100 pixels, not '9x30'"},
        {{"--size", "20x101"}, "option --size wants each side from 10 to 100 pixels"},
        {{"--area", "0x5"}, "option --area wants each side of at least 1 pixel, not '0x5'"},
        {{"--area", "5x99999999999"}, "option --area wants WIDTHxHEIGHT in pixels"},
        {{"--at", "0.4"}, "option --at wants game seconds from 0.5 to 10, such as 2.5, not '0.4'"},
        {{"--at", "nan"}, "option --at wants game seconds from 0.5 to 10"},
        {{"--at", "2s"}, "option --at wants game seconds from 0.5 to 10"},
        {{"--after", "inf"}, "option --after wants game seconds, 0 or more, such as 30, not 'inf'"},
        {{"--after", "-1"}, "option --after wants game seconds, 0 or more"},
    };
    for (const Case& c : cases) {
        const HostOptionsResult result = Line().Parse(c.arguments);
        // The expected text is printed on failure, since it is what tells the rows of the loop
        // apart.
        EXPECT_FALSE(result.ok) << c.error;
        EXPECT_THAT(result.error, HasSubstr(c.error));
    }
    // Without a plain argument declared, any is stray.
    HostOptions none("");
    EXPECT_EQ(none.Parse({"level3"}).error, "unexpected argument 'level3'");
}

TEST(HostOptions, UsageListsTheShownOptionsWithinEightyColumns) {
    Line line;
    // Long on purpose, to press on the 80 columns: "Usage: " and these 34 characters fill 41, and
    // the first two options bring the line to 65.
    const std::string program = "/a/rather/long/path/to/the/program";
    const std::string usage = line.Declare().Usage(program);
    EXPECT_THAT(usage, ::testing::StartsWith("Usage: " + program + " [--dir DIR] [--count N]"));
    for (const char* entry :
         {"  FILE ", "  --dir DIR ", "  --count N ", "  --size WxH ", "  --at SECONDS ",
          "  --verbose ", "  -h, --help ", "[FILE]\n", "Does a thing.\n"}) {
        EXPECT_THAT(usage, HasSubstr(entry));
    }
    EXPECT_THAT(usage, ::testing::Not(HasSubstr("--hidden")));
    std::istringstream lines(usage);
    // Counts the lines as they are measured. The check after the loop then proves that there was a
    // real text to measure, as an empty usage would pass the width check without a single
    // comparison.
    int count = 0;
    for (std::string text; std::getline(lines, text); ++count) {
        EXPECT_LE(text.size(), 80u) << text;
    }
    EXPECT_GT(count, 10);
    // A short program name: later synopsis lines line up under the first option.
    const std::string synopsis = line.Declare().Synopsis("prog");
    // The 12 blanks are the width of "Usage: prog ": 7 for the label, 4 for the name and 1 for the
    // space.
    EXPECT_THAT(synopsis, HasSubstr("\n            [--"));
}

}  // namespace
}  // namespace cubefly
