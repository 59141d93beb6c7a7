/*
 * Checks a key-value cache that lives in memory and is written to a JSON file when the application
 * is paused, and the file helpers that keep paths inside the data directory. The cache tests share
 * a wall clock that moves only when a test advances it, so lifetimes can be checked to the second.
 * A cache reads the file as its component wakes, so a test that wants given contents writes them
 * before calling NewCache. Saving is driven through the engine's pause state, and the result is
 * read back from disk or through a second cache.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/CacheManager.h"
#include "app/FileUtils.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

// The fraction shows that timestamps are whole seconds: an entry set now is stamped 1700000000.
constexpr double kNow = 1'700'000'000.25;

class CacheManagerTest : public ::testing::Test {
protected:
    CacheManagerTest()
        : context_(PlatformOptions{dir_.Path(), dir_.Path(), false}, Options(clock_)) {}

    // Ownership of the clock goes to the services, while the caller keeps a plain pointer for
    // moving time. That pointer is valid only as long as the services keep the clock.
    static PlatformServicesOptions Options(ManualWallClock*& clock) {
        PlatformServicesOptions options;
        auto owned = std::make_unique<ManualWallClock>(kNow);
        // Taken before the move, after which the unique pointer is null.
        clock = owned.get();
        options.clock = std::move(owned);
        options.audio.output = AudioSettings::Output::Silent;
        return options;
    }

    // A cache on a fresh node: it loads the file as it wakes.
    CacheManager* NewCache() { return engine_.CreateNode("cache")->AddComponent<CacheManager>(); }

    std::filesystem::path File() const { return dir_ / CacheManager::CacheHolderFileName; }

    // Pausing makes the live caches save. Resuming writes nothing and leaves the engine ready for
    // the next pause.
    void GoToBackgroundAndBack() {
        engine_.SetApplicationPaused(true);
        engine_.SetApplicationPaused(false);
    }

    test::TempDir dir_;
    // Must stay above context_: members are initialised in declaration order, and building the
    // context sets this pointer through Options. Declared below it, the nullptr initialiser would
    // run afterwards and wipe the pointer out.
    ManualWallClock* clock_ = nullptr;
    RunContext context_;
    test::LogCapture log_;
    // Holds a pointer to the context, so it is declared after it and destroyed before it.
    Engine engine_{&context_};
};

TEST_F(CacheManagerTest, LifetimeCountsWholeSecondsAndZeroOrLessIsForever) {
    CacheManager* cache = NewCache();
    cache->Set("ten", "a", 10);
    cache->Set("zero", "b", 0);
    cache->Set("negative", "c", -5);

    clock_->Advance(10.0);
    // An entry expires only when its age exceeds its lifetime: 10 s against 10 is still alive, 11
    // s is not.
    EXPECT_EQ(cache->Get("ten"), "a") << "alive at exactly its lifetime";
    clock_->Advance(1.0);
    EXPECT_EQ(cache->Get("ten"), std::nullopt);
    EXPECT_FALSE(cache->Contains("ten")) << "an expired entry is removed when asked for";

    // About 3.15 billion seconds, more than a signed 32-bit count can hold, so the age has to be
    // worked out in a wider type.
    clock_->Advance(100.0 * 365 * 24 * 3600);
    EXPECT_EQ(cache->Get("zero"), "b");
    EXPECT_EQ(cache->Get("negative"), "c");
    EXPECT_EQ(cache->Get("never set"), std::nullopt);
}

TEST_F(CacheManagerTest, SetAgainReplacesValueAndTimestamp) {
    CacheManager* cache = NewCache();
    cache->Set("k", "old", 10);
    clock_->Advance(8.0);
    cache->Set("k", "new", 10);
    clock_->Advance(8.0);
    // 16 s have passed since the first Set but only 8 since the second. Had the old timestamp
    // stayed, the entry would have expired.
    EXPECT_EQ(cache->Get("k"), "new");
    // The second Set replaced the entry in place and added none.
    ASSERT_EQ(cache->Entries().size(), 1u);
    EXPECT_EQ(cache->Entries()[0].timestamp, static_cast<int64_t>(kNow) + 8);
}

TEST_F(CacheManagerTest, ClockSetBackKeepsEntriesAlive) {
    CacheManager* cache = NewCache();
    cache->Set("k", "v", 10);
    clock_->Advance(-3600.0);
    // The age is now -3600 s, which is not above 10, so the entry counts as alive.
    EXPECT_EQ(cache->Get("k"), "v");
}

TEST_F(CacheManagerTest, GoingToTheBackgroundWritesExactlyTheEntriesInForce) {
    CacheManager* cache = NewCache();
    cache->Set("b", "2", 0);
    cache->Set("a", "1", 5);
    cache->Set("gone", "x", 1);
    cache->Set("c", "path/ü.png", 30);
    // At 6 s both "gone" (1 s) and "a" (5 s) have expired, while "b" has no limit and "c" has 24 s
    // left.
    clock_->Advance(6.0);
    EXPECT_EQ(cache->Get("gone"), std::nullopt);  // removed before the save
    EXPECT_FALSE(std::filesystem::exists(File())) << "Set and Get never touch the file";

    engine_.SetApplicationPaused(true);
    // One timestamp serves all the entries, because they were all set before the clock moved.
    const std::string t = std::to_string(static_cast<int64_t>(kNow));
    // Pretty-printed; members in the record's order; entries in the store's
    // order; "a" has expired but was not asked for, so it stays.
    const std::string expected =
        "{\n"
        "    \"list\": [\n"
        "        {\n"
        "            \"key\": \"b\",\n"
        "            \"value\": \"2\",\n"
        "            \"timestamp\": " +
        t +
        ",\n"
        "            \"expiredSeconds\": 0\n"
        "        },\n"
        "        {\n"
        "            \"key\": \"a\",\n"
        "            \"value\": \"1\",\n"
        "            \"timestamp\": " +
        t +
        ",\n"
        "            \"expiredSeconds\": 5\n"
        "        },\n"
        "        {\n"
        "            \"key\": \"c\",\n"
        "            \"value\": \"path/ü.png\",\n"
        "            \"timestamp\": " +
        t +
        ",\n"
        "            \"expiredSeconds\": 30\n"
        "        }\n"
        "    ]\n"
        "}\n";
    // Compared byte for byte, so indentation, member order, the final newline and the unescaped
    // "ü" are all part of the format.
    EXPECT_EQ(test::ReadFile(File()), expected);

    // Coming back does not write; the next trip to the background does.
    cache->Set("d", "4", 0);
    engine_.SetApplicationPaused(false);
    // "d" was set while the application was paused, after the save, so it is in memory but not in
    // the file.
    EXPECT_EQ(test::ReadFile(File()), expected);

    // A new run reads it back, expired entries included.
    CacheManager* next = NewCache();
    ASSERT_EQ(next->Entries().size(), 3u);
    // The first cache now holds four entries and the file three. Leaving out the last one, "d",
    // compares exactly what was saved, in order.
    EXPECT_EQ(next->Entries(),
              std::vector<CacheObject>(cache->Entries().begin(), cache->Entries().begin() + 3));
    EXPECT_TRUE(log_.Errors().empty());
}

TEST_F(CacheManagerTest, DuplicateKeysInTheFileKeepTheFirst) {
    test::WriteFile(File(), R"({"list":[
        {"key":"k","value":"first","timestamp":1,"expiredSeconds":0},
        {"key":"other","value":"o"},
        {"key":"k","value":"second","timestamp":2,"expiredSeconds":0},
        {"key":"k","value":"third","timestamp":3,"expiredSeconds":0}]})");
    CacheManager* cache = NewCache();
    EXPECT_EQ(cache->Get("k"), "first");
    EXPECT_EQ(cache->Get("other"), "o") << "missing members are left empty or 0";
    EXPECT_EQ(cache->Entries().size(), 2u);
    // One error for each repeat after the first: three entries with key "k" give two lines.
    EXPECT_EQ(log_.Errors(),
              (std::vector<std::string>{"Dupplicated key: k", "Dupplicated key: k"}));
}

TEST_F(CacheManagerTest, ReadingIsLenientAboutWhitespaceAndUnknownKeys) {
    test::WriteFile(File(),
                    "\n\t{ \"version\" : 3 , \"list\" : [ { \"value\" : \"v\" , \"key\" : \"k\" ,"
                    " \"timestamp\" : 5 , \"extra\" : [1] } ] }\r\n");
    CacheManager* cache = NewCache();
    EXPECT_EQ(cache->Get("k"), "v");
    // Checks lines of every level, so an unknown member or odd spacing may not even be mentioned.
    EXPECT_TRUE(log_.Lines().empty());
}

TEST_F(CacheManagerTest, NoFileOrNoListStartsEmptyQuietly) {
    EXPECT_TRUE(NewCache()->Entries().empty());
    // An object without "list" is a valid empty store, unlike the text null, which the bad-file
    // cases expect to be refused.
    test::WriteFile(File(), "{}");
    EXPECT_TRUE(NewCache()->Entries().empty());
    EXPECT_TRUE(log_.Lines().empty());
}

// A file that must be refused, with a fragment of the reason that follows the common error prefix.
struct BadFile {
    const char* name;
    std::string contents;
    std::string errorContains;
};

TEST_F(CacheManagerTest, BadFilesLeaveAnEmptyStoreAndAreOverwrittenByTheNextSave) {
    const std::string good =
        R"({"list":[{"key":"k","value":"v","timestamp":1,"expiredSeconds":0}]})";
    std::string huge = R"({"list":[)";
    const std::string entry = R"({"key":"k","value":")" + std::string(1000, 'x') + R"("},)";
    while (huge.size() < 50u * 1024u * 1024u) {
        huge += entry;
    }
    // Closes the list properly, so the text is well-formed JSON and its size is the only ground
    // for refusing it.
    huge += R"({"key":"last"}]})";
    // The binary text states its length because it begins with a zero byte, where a C string would
    // end. The lifetime 4294967296 is 2^32, one more than an unsigned 32-bit number can hold.
    const std::vector<BadFile> cases = {
        {"not json", "this is not JSON", "parse_error"},
        {"truncated", good.substr(0, good.size() / 2), "parse_error"},
        {"binary", std::string("\x00\xff\xfe{", 4), "parse_error"},
        {"no record", "null", "holds no record"},
        {"not an object", "[1,2,3]", "must be an object"},
        {"list not an array", R"({"list":{"key":"k"}})", "\"list\" must be an array"},
        {"key not a string", R"({"list":[{"key":5,"value":"v"}]})", "\"key\" must be a string"},
        {"timestamp a string", R"({"list":[{"key":"k","timestamp":"now"}]})",
         "\"timestamp\" must be an integer"},
        {"lifetime too big", R"({"list":[{"key":"k","expiredSeconds":4294967296}]})",
         "\"expiredSeconds\" is out of range"},
        {"50 MB", huge, "more than the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::WriteFile(File(), c.contents);
        // Cleared before the cache is made, because loading, and so the error, happens inside
        // NewCache.
        log_.Clear();
        CacheManager* cache = NewCache();
        EXPECT_TRUE(cache->Entries().empty());
        const auto errors = log_.Errors();
        ASSERT_EQ(errors.size(), 1u);
        // rfind from position 0 finds the text only at the very start, so this is a prefix check.
        EXPECT_EQ(errors[0].rfind(CacheManager::kLoadErrorLog, 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.errorContains), std::string::npos) << errors[0];

        cache->Set("fresh", "1", 0);
        GoToBackgroundAndBack();
        const auto saved = nlohmann::json::parse(test::ReadFile(File()));
        // Exactly one entry proves that the save replaced the damaged file and kept nothing of it.
        ASSERT_EQ(saved["list"].size(), 1u);
        EXPECT_EQ(saved["list"][0]["key"], "fresh");
        // Otherwise this cache would still be alive at the next case's pause and write to the same
        // file. The step lets the destruction take effect first.
        cache->GetNode().Destroy();
        engine_.Step(0.01f);
    }
}

TEST_F(CacheManagerTest, UnreadableFileIsAnErrorNotACrash) {
    std::filesystem::create_directory(File());  // a folder where the file should be
    CacheManager* cache = NewCache();
    EXPECT_TRUE(cache->Entries().empty());
    ASSERT_EQ(log_.Errors().size(), 1u);
    EXPECT_NE(log_.Errors()[0].find("is not a file"), std::string::npos) << log_.Errors()[0];
    cache->Set("k", "v", 0);
    engine_.SetApplicationPaused(true);  // the save fails and says so
    EXPECT_EQ(log_.Count(CacheManager::kSaveErrorLog), 1u);
}

TEST(FileUtils, PathsStayInsideTheDataDirectory) {
    test::TempDir dir;
    // The static helpers are never handed this context but find its data directory themselves, so
    // it must exist before they are called.
    RunContext context(PlatformOptions{dir.Path() / "data", dir.Path(), false},
                       test::QuietServices());
    test::LogCapture log;

    const std::string inside = FileUtils::GetWriteablePath("icons/a.png");
    EXPECT_EQ(inside, (dir.Path() / "data" / "icons" / "a.png").string());
    const std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', 0};
    // The "icons" folder has not been created by the test, so the write has to make it.
    EXPECT_TRUE(FileUtils::WriteAllBytes(inside, bytes));
    // The length is given because the contents end in a zero byte that a plain literal comparison
    // would lose.
    EXPECT_EQ(FileUtils::ReadAllText(inside), std::string("\x89PNG\0", 5));
    EXPECT_TRUE(FileUtils::WriteAllText(inside, "replaced"));
    EXPECT_EQ(FileUtils::ReadAllText(inside), "replaced");
    // A missing file inside the directory reads as empty and is no error, as the log check below
    // confirms.
    EXPECT_EQ(FileUtils::ReadAllText(FileUtils::GetWriteablePath("missing.txt")), "");
    EXPECT_TRUE(log.Lines().empty());

    // The third name first goes down and then climbs out, so looking only at how a name begins
    // would not catch it.
    for (const char* name : {"../escape.txt", "/etc/passwd", "a/../../b", ""}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FileUtils::GetWriteablePath(name), "");
    }
    const std::string outside = (dir.Path() / "outside.txt").string();
    EXPECT_FALSE(FileUtils::WriteAllText(outside, "x"));
    // This path begins with the data directory's own text and leaves it through "..", so comparing
    // prefixes without resolving the path is not enough.
    EXPECT_FALSE(
        FileUtils::WriteAllText((dir.Path() / "data" / ".." / "outside.txt").string(), "x"));
    EXPECT_FALSE(std::filesystem::exists(outside));
    // The file now exists, so an empty result means that the read was refused and not that nothing
    // was there.
    test::WriteFile(outside, "secret");
    EXPECT_EQ(FileUtils::ReadAllText(outside), "");
    EXPECT_EQ(log.Errors().size(), 7u);  // four names, two writes, one read
}

// A data directory named relative to the working folder is made absolute when it
// is chosen: the cache keeps full paths of stored files, which must lead to the
// same files wherever the working folder is later.
TEST(FileUtils, ARelativeDataDirectoryGivesFullPaths) {
    test::TempDir dir;
    // Puts the working folder back even if the test leaves early. It is declared after the
    // temporary directory, so it leaves that directory before the directory is removed.
    struct WorkingFolder {
        std::filesystem::path saved = std::filesystem::current_path();
        ~WorkingFolder() { std::filesystem::current_path(saved); }
    } restore;
    // Has to come before the context is built, since "data" is resolved against the working folder
    // at that moment.
    std::filesystem::current_path(dir.Path());
    RunContext context(PlatformOptions{"data", dir.Path(), false}, test::QuietServices());
    // The temporary directory may be reached through a symbolic link, while the working folder is
    // reported resolved. Only the existing part is passed to canonical, which fails on a missing
    // path.
    const std::filesystem::path expected =
        std::filesystem::canonical(dir.Path()) / "data" / "cross-promotion-config.json";
    const std::string path = FileUtils::GetWriteablePath("cross-promotion-config.json");
    EXPECT_EQ(path, expected.string());
    EXPECT_TRUE(context.Data().Root().is_absolute());

    // From here a relative path would lead to a different file, so the write below succeeds in the
    // right place only if the path is full.
    std::filesystem::current_path(restore.saved);
    EXPECT_TRUE(FileUtils::WriteAllText(path, "{}"));
    EXPECT_EQ(test::ReadFile(expected), "{}");
}

}  // namespace
}  // namespace cubefly
