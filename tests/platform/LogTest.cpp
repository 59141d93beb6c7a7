/*
 * Checks how the log cleans a message before it is written, so that one call gives one line of
 * valid UTF-8. The table test compares the cleaned text a capturing sink receives. The last test
 * sends one hostile message to standard error and to a log file and expects the same text in both.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

// U+FFFD, the replacement character, encoded in UTF-8.
constexpr const char* kFffd = "\xEF\xBF\xBD";

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct CleanCase {
    const char* name;
    std::string raw;
    std::string logged;
};

class LogText : public ::testing::TestWithParam<CleanCase> {};

TEST_P(LogText, ReachesTheSinksAsOneLineOfValidUtf8) {
    test::LogCapture capture;
    Log::Error(GetParam().raw);
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].text, GetParam().logged);
}

// A std::string, so that + can join it to literals in the table.
const std::string F = kFffd;

// A sequence cut short gives one replacement, so E6 97 before an x becomes a single one. Bytes
// that cannot belong together are replaced one by one, so E0 80 AF gives three. Some literals are
// split because a hex escape would swallow a following digit or a letter from a to f.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogText,
    ::testing::Values(
        // Valid text around the fault comes through byte for byte.
        CleanCase{"InvalidByteAmidValidText",
                  "Th\xC3\xA8me \xE2\x80\x9C"
                  "Oc\xC3\xA9"
                  "an\xE2\x80\x9D \xE6\x97\xA5 \xF0\x9F\x8E\xB2 \xC2\xA0\\ \xFF",
                  "Th\xC3\xA8me \xE2\x80\x9C"
                  "Oc\xC3\xA9"
                  "an\xE2\x80\x9D \xE6\x97\xA5 \xF0\x9F\x8E\xB2 \xC2\xA0\\ " +
                      F},
        CleanCase{"CutShortSequences", "caf\xC3 \xE6\x97x \xF0\x9F\x8E",
                  "caf" + F + " " + F + "x " + F},
        CleanCase{"StrayContinuation",
                  "a\x80\xBF"
                  "b",
                  "a" + F + F + "b"},
        CleanCase{"OverlongForms", "\xC0\xAF \xE0\x80\xAF", F + F + " " + F + F + F},
        CleanCase{"Surrogate", "\xED\xA0\x80", F + F + F},
        CleanCase{"BeyondUnicode", "\xF4\x90\x80\x80 \xF8", F + F + F + F + " " + F},
        CleanCase{"TerminalEscapes", "\x1b[31mred\x1b[0m \x1b]0;title\x07",
                  "\\x1b[31mred\\x1b[0m \\x1b]0;title\\x07"},
        CleanCase{"LineBreaksAndTabs", "one\r\ntwo\tthree\n", "one\\r\\ntwo\\tthree\\n"},
        CleanCase{"NulAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7f"},
        CleanCase{"C1Controls",
                  "\xC2\x9B"
                  "2J \xC2\x85",
                  "\\u009b2J \\u0085"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(LogTest, StandardErrorAndTheLogFileGetTheSameCleanLine) {
    test::TempDir dir;
    // The line break followed by a level tag would look like a second entry if it were written
    // raw.
    const std::string raw = "Load config error: HTTP/1.1 500 \x1b[2J\xFF\n[info] forged";
    const std::string clean = "Load config error: HTTP/1.1 500 \\x1b[2J" + F + "\\n[info] forged";
    std::string printed;
    {
        // The sinks live only in this block, so the file is closed before it is read back.
        FileLogSink file((dir / "run.log").string());
        ScopedLogSink sink(file);
        const bool wasEnabled = Log::IsStderrEnabled();
        Log::SetStderrEnabled(true);
        ::testing::internal::CaptureStderr();
        Log::Error(raw);
        printed = ::testing::internal::GetCapturedStderr();
        Log::SetStderrEnabled(wasEnabled);
    }
    EXPECT_EQ(printed, "[error] " + clean + "\n");
    const std::string written = test::ReadFile(dir / "run.log");
    // The file puts more text in front of the level, so the comparison starts at the tag.
    EXPECT_EQ(written.substr(written.find(" [error] ")), " [error] " + clean + "\n");
}

}  // namespace
}  // namespace cubefly
