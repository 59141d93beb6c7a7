/*
 * Holds the integer preference store to what it must keep on disk: values return in a new
 * instance, damaged records are moved aside, failed writes are logged, and a killed writer leaves
 * a readable record. The tests change values through one Preferences object, then judge the file
 * through a second object or by passing its text to Preferences::Parse. Unbatched changes are
 * written by the setter itself, while batched ones wait for Commit or for batching to be turned
 * off. The two kill tests fork a child that writes until SIGKILL, and the parent checks the file
 * after each round.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "platform/AtomicFile.h"
#include "platform/Preferences.h"
#include "platform/RandomGenerator.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::LogCapture;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(PreferencesStore, ValuesPersistAcrossInstancesAndDefaultsApply) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    {
        Preferences prefs(file);
        EXPECT_EQ(prefs.GetInt("SoundOn", 1), 1);
        EXPECT_FALSE(prefs.HasKey("SoundOn"));
        prefs.SetInt("total_score", 144);
        // A stored 0 must win over the default of 1 when read back, so a key's absence cannot be
        // judged by its value.
        prefs.SetInt("SoundOn", 0);
        prefs.SetInt("negative", -7);
    }
    Preferences again(file);
    EXPECT_EQ(again.GetInt("total_score"), 144);
    EXPECT_EQ(again.GetInt("SoundOn", 1), 0);
    EXPECT_EQ(again.GetInt("negative"), -7);
    again.DeleteKey("negative");
    // Read through a new instance while the deleting one is still alive, which shows that the
    // delete reached the file at once.
    EXPECT_FALSE(Preferences(file).HasKey("negative"));
    EXPECT_FALSE(std::filesystem::exists(AtomicTempPath(file)));
}

struct DamagedCase {
    const char* name;
    std::string text;
    const char* says = "";  // a further fragment of the log line
};

// GoogleTest finds this by argument-dependent lookup to print a parameter, so it must stay in the
// type's namespace.
void PrintTo(const DamagedCase& c, std::ostream* out) {
    *out << c.name;
}

// A well-formed record of more than 1 MiB: the store never holds that much.
std::string OversizedRecord() {
    // Entries are added until the text reaches 1,126,400 bytes, above 1 MiB. Each ends in a comma,
    // so the closing "last" entry keeps the record valid JSON and leaves its size as the reason to
    // refuse it.
    std::string text = "{\"format\": 1, \"values\": {";
    for (int i = 0; text.size() < 1100u * 1024u; ++i) {
        text += "\"key_" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
    }
    return text + "\"last\": 0}}\n";
}

class DamagedFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedFile, IsLoggedSetAsideAndTheDefaultsAreUsed) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    WriteFile(file, GetParam().text);
    LogCapture capture;
    Preferences prefs(file);
    EXPECT_EQ(prefs.GetInt("total_score", 0), 0);
    // GetInt alone would not reveal a wrapped number: 4294967296 cut to 32 bits is 0, the same as
    // the default. An empty map shows that nothing was taken from the record.
    EXPECT_TRUE(prefs.Values().empty());
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("damaged"), std::string::npos) << capture.Errors()[0];
    EXPECT_NE(capture.Errors()[0].find(GetParam().says), std::string::npos) << capture.Errors()[0];
    // The damaged record is kept for inspection, and the next write starts clean.
    EXPECT_EQ(ReadFile(dir / "prefs.json.corrupt"), GetParam().text);
    prefs.SetInt("total_score", 10);
    EXPECT_EQ(Preferences(file).GetInt("total_score"), 10);
}

// Each case's name becomes part of a test name, so it must be unique and hold only letters, digits
// and underscores. The cases run from text that is not JSON, through JSON of the wrong shape, to
// numbers an int cannot hold and a record that is valid but too large.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedFile,
    ::testing::Values(DamagedCase{"NotJson", "total_score=10\n"},
                      DamagedCase{"Truncated", "{\"format\": 1, \"values\": {\"total_sc"},
                      DamagedCase{"Empty", ""}, DamagedCase{"NotAnObject", "[1, 2, 3]"},
                      DamagedCase{"NoValues", "{\"format\": 1}"},
                      DamagedCase{"TextValue", "{\"values\": {\"total_score\": \"ten\"}}"},
                      DamagedCase{"FractionValue", "{\"values\": {\"total_score\": 1.5}}"},
                      DamagedCase{"OutOfRange", "{\"values\": {\"total_score\": 4294967296}}"},
                      // Numbers that do not fit are refused, never wrapped.
                      DamagedCase{"LargestUnsigned",
                                  "{\"values\": {\"total_score\": 18446744073709551615}}",
                                  "\"total_score\" is out of range"},
                      DamagedCase{"NoDoubleHoldsIt", "{\"total_score\": 1e999}",
                                  "\"total_score\" is out of range"},
                      DamagedCase{"NoDoubleHoldsItInValues",
                                  "{\"format\": 1, \"values\": {\"total_score\": -1e999}}",
                                  "\"total_score\" is out of range"},
                      DamagedCase{"Oversized", OversizedRecord(), "more than the limit"}),
    [](const auto& tc) { return std::string(tc.param.name); });

TEST(PreferencesStore, AFailedWriteIsLoggedAndTheValueKeptInMemory) {
    TempDir dir;
    // A plain file where the folder should be makes the write fail for every user, even root, whom
    // permission bits would not stop.
    WriteFile(dir / "not-a-folder", "x");
    LogCapture capture;
    Preferences prefs(dir / "not-a-folder" / "prefs.json");
    prefs.SetInt("high_score", 5);
    EXPECT_EQ(prefs.GetInt("high_score"), 5);
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("could not be saved"), std::string::npos);
}

// A child process writes in a loop and is killed at random moments; the file
// must always read back as one complete state. Each state holds a counter and
// a checksum key that must agree with it, plus fixed keys that must all be
// present.
TEST(PreferencesStore, SurvivesBeingKilledWhileWriting) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    constexpr int kFixedKeys = 40;
    {
        Preferences seed(file);
        for (int i = 0; i < kFixedKeys; ++i) {
            seed.SetInt("fixed_" + std::to_string(i), i * 1000);
        }
    }
    RandomGenerator random(12345);
    int lastCounter = -1;
    for (int round = 0; round < 25; ++round) {
        // The child's loop has no exit, so it never returns into the test. SIGKILL also runs no
        // destructors, so the child's copy of TempDir cannot remove the folder the parent still
        // uses.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences prefs(file);
            // Repair a kill between the two writes of the previous child.
            prefs.SetInt("check", prefs.GetInt("counter", 0) * 7 + 3);
            // Each SetInt is a write of its own, counter first. Going from 4 to 5, the file holds
            // counter 4 with check 31, then 5 with 31, then 5 with 38.
            for (int counter = prefs.GetInt("counter", 0) + 1;; ++counter) {
                prefs.SetInt("counter", counter);
                prefs.SetInt("check", counter * 7 + 3);
            }
        }
        // Kill it at a random moment after it has landed at least one write of
        // its own, however slowly the machine writes.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp) {
            std::map<std::string, int, std::less<>> seen;
            std::string ignored;
            // A failed parse here just means another try; the strict check comes after the kill.
            // Waiting for a counter above the last round's keeps the kill from landing while the
            // child is still starting up.
            if (Preferences::Parse(ReadFile(file), seen, ignored) && seen.count("counter") &&
                seen.at("counter") > lastCounter) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.Between(200, 8000)));
        ::kill(child, SIGKILL);
        // Waiting for the child to be gone ensures that it cannot change the file while the checks
        // below read it.
        int status = 0;
        ::waitpid(child, &status, 0);

        const std::string text = ReadFile(file);
        std::map<std::string, int, std::less<>> values;
        std::string error;
        ASSERT_TRUE(Preferences::Parse(text, values, error)) << "round " << round << ": " << error;
        for (int i = 0; i < kFixedKeys; ++i) {
            ASSERT_EQ(values.at("fixed_" + std::to_string(i)), i * 1000);
        }
        // Missing keys stand for the state before the first counter write: counter 0, and check 0
        // * 7 + 3 = 3.
        const int counter = values.count("counter") ? values.at("counter") : 0;
        const int check = values.count("check") ? values.at("check") : 3;
        // A kill between the two writes leaves the check one step behind.
        EXPECT_TRUE(check == counter * 7 + 3 || check == (counter - 1) * 7 + 3)
            << "counter " << counter << " check " << check;
        // Equal is allowed because the wait above may give up before this child lands a write; a
        // smaller value would mean that an older state came back.
        EXPECT_GE(counter, lastCounter);
        lastCounter = counter;
    }
    EXPECT_GT(lastCounter, 0);
}

// A batching store writes nothing until Commit, then the batch's changes as
// one file; a commit with nothing changed writes nothing; turning batching
// off lands what was waiting.
TEST(PreferencesStore, ABatchIsOneWriteAtItsCommit) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    Preferences prefs(file);
    prefs.SetBatched(true);
    prefs.SetInt("total_score", 120);
    prefs.SetInt("high_score", 48);
    prefs.SetInt("highest_completed_level", 7);
    // Flush does not stand in for Commit: changes not yet committed stay out of the file.
    prefs.Flush();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(prefs.GetInt("high_score"), 48) << "read back at once, before it is written";
    prefs.Commit();
    prefs.Flush();
    EXPECT_EQ(prefs.WriteCount(), 1u);
    std::map<std::string, int, std::less<>> values;
    std::string error;
    ASSERT_TRUE(Preferences::Parse(ReadFile(file), values, error)) << error;
    EXPECT_EQ(values,
              (std::map<std::string, int, std::less<>>{
                  {"high_score", 48}, {"highest_completed_level", 7}, {"total_score", 120}}));
    prefs.Commit();
    prefs.SetInt("total_score", 120);  // no change
    prefs.Commit();
    prefs.Flush();
    EXPECT_EQ(prefs.WriteCount(), 1u);
    prefs.DeleteKey("high_score");
    // Leaving batched mode writes the pending delete without a Commit, and the file is read
    // straight afterwards with no Flush between.
    prefs.SetBatched(false);
    // The map still holds high_score from the earlier parse, so the count of 0 below also needs
    // Parse to replace old contents rather than add to them.
    ASSERT_TRUE(Preferences::Parse(ReadFile(file), values, error)) << error;
    EXPECT_EQ(values.count("high_score"), 0u);
    EXPECT_EQ(prefs.WriteCount(), 2u);
    prefs.SetInt("theme_index", 3);  // unbatched again: written at once
    EXPECT_EQ(prefs.WriteCount(), 3u);
}

TEST(PreferencesStore, ABatchThatCannotBeWrittenIsLoggedOnTheCommittingThread) {
    TempDir dir;
    LogCapture capture;
    {
        Preferences prefs(dir / "missing-folder" / "prefs.json");
        prefs.SetBatched(true);
        prefs.SetInt("a", 1);
        prefs.Commit();
        prefs.Flush();
        EXPECT_EQ(prefs.GetInt("a"), 1);
    }
    // The capture outlives the store, so the count of one also shows that destroying the store
    // does not report the failed batch again.
    ASSERT_EQ(capture.Errors().size(), 1u);
    EXPECT_NE(capture.Errors()[0].find("could not be saved"), std::string::npos);
}

// Killed at random moments while committing batches of two changes that must
// agree: the file always holds whole batches, never one change without the other.
TEST(PreferencesStore, ABatchLandsWholeOrNotAtAllWhenKilled) {
    TempDir dir;
    const auto file = dir / "prefs.json";
    RandomGenerator random(777);
    int lastCounter = 0;
    for (int round = 0; round < 15; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            Preferences prefs(file);
            // Must come before the first SetInt, or counter and check would be written separately
            // and a kill could part them.
            prefs.SetBatched(true);
            // A batch lost to the kill leaves no gap: the next child goes on from the last counter
            // that reached the file.
            for (int counter = prefs.GetInt("counter", 0) + 1;; ++counter) {
                prefs.SetInt("counter", counter);
                prefs.SetInt("check", counter * 7 + 3);
                prefs.Commit();
            }
        }
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp) {
            std::map<std::string, int, std::less<>> seen;
            std::string ignored;
            if (Preferences::Parse(ReadFile(file), seen, ignored) && seen.count("counter") &&
                seen.at("counter") > lastCounter) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.Between(200, 8000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::map<std::string, int, std::less<>> values;
        std::string error;
        ASSERT_TRUE(Preferences::Parse(ReadFile(file), values, error)) << "round " << round;
        ASSERT_EQ(values.count("counter"), 1u);
        // No lag is allowed here, unlike in the unbatched test: counter 5 must come with check 38,
        // and 31 would mean a split batch.
        EXPECT_EQ(values.at("check"), values.at("counter") * 7 + 3) << "round " << round;
        EXPECT_GE(values.at("counter"), lastCounter);
        lastCounter = values.at("counter");
    }
    // Without this, rounds in which no child got past its start could pass unnoticed.
    EXPECT_GT(lastCounter, 0);
}

}  // namespace
}  // namespace cubefly
