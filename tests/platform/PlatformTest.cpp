/*
 * Tests the platform layer against real system state: temporary folders, environment variables, a
 * child process and the dynamic loader. The code under test writes files that are then read back
 * from disk, while LogCapture gathers log lines so that refusals can be counted. Device is driven
 * both with a recording opener and with a script on the PATH that reports through files. Tests
 * that change environment variables affect the whole process, so they restore the old value
 * themselves.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/DataDirectory.h"
#include "platform/Device.h"
#include "platform/LoadedLibrary.h"
#include "platform/Platform.h"
#include "platform/Resources.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using test::LogCapture;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

TEST(DataDirectoryTest, ResolvesOnlyPlainNamesInsideIt) {
    TempDir dir;
    DataDirectory data(dir / "nested" / "data");
    ASSERT_TRUE(data.IsUsable());
    EXPECT_EQ(*data.Resolve("cache-holder.json"), data.Root() / "cache-holder.json");
    EXPECT_EQ(*data.Resolve("icons/a.png"), data.Root() / "icons" / "a.png");
    // Paths that stay inside are refused too when not plainly spelled: a/./b never leaves the
    // root, but its dot component makes it invalid, as do the empty components in a//b and a/.
    for (const char* bad :
         {"", "/etc/passwd", "..", "../x", "a/../../x", "a//b", "./a", "a/", "a/./b"}) {
        EXPECT_FALSE(data.Resolve(bad).has_value()) << bad;
    }
    // The explicit length keeps the NUL in the view; without it the literal would end there and be
    // the valid name a.
    EXPECT_FALSE(data.Resolve(std::string_view("a\0b", 3)).has_value());
}

TEST(DataDirectoryTest, DefaultFollowsXdgDataHome) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer from getenv.
    const std::string restore = saved != nullptr ? saved : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DataDirectory::DefaultRoot(), std::filesystem::path("/tmp/xdg-test/cubefly"));
    ::setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_NE(DataDirectory::DefaultRoot(), std::filesystem::path("relative/ignored/cubefly"));
    if (saved != nullptr) {
        ::setenv("XDG_DATA_HOME", restore.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
}

TEST(ResourcesTest, ReadsTextsByRelativePathOnly) {
    TempDir dir;
    std::filesystem::create_directories(dir / "Levels");
    WriteFile(dir / "Levels" / "total", "3\n");
    WriteFile(dir / "secret", "outside");
    // The root itself may contain a parent step; the restriction applies to the path asked for.
    Resources resources(dir / "Levels" / "..");
    EXPECT_EQ(resources.ReadText("Levels/total"), "3\n");
    EXPECT_TRUE(resources.Exists("Levels/total"));
    EXPECT_FALSE(resources.ReadText("Levels/4").has_value());
    EXPECT_FALSE(resources.ReadText("Levels").has_value());  // a folder is not a text
    Resources levels(dir / "Levels");
    // The file exists beside the root, so these refusals come from the path and not from a missing
    // file. Joining an absolute path with the filesystem operator/ would drop the root altogether.
    EXPECT_FALSE(levels.ReadText("../secret").has_value());
    EXPECT_FALSE(levels.ReadText((dir / "secret").string()).has_value());
}

TEST(PlatformTest, BundlesTheServicesAndLogsToAFileInTheDataDirectory) {
    TempDir dir;
    LogCapture capture;
    {
        // The inner scope ends the platform, so the files are read as a finished run leaves them.
        Platform platform({dir / "data", dir.Path(), true});
        platform.Prefs().SetInt("hard_mode", 1);
        Log::Info("first line");
        Log::Error("second line");
    }
    const std::string logText = ReadFile(dir / "data" / Platform::kLogFile);
    EXPECT_NE(logText.find("[info] first line"), std::string::npos);
    EXPECT_NE(logText.find("[error] second line"), std::string::npos);
    EXPECT_EQ(Preferences(dir / "data" / Platform::kPreferencesFile).GetInt("hard_mode"), 1);

    // A new run keeps the previous run's log beside its own.
    { Platform again({dir / "data", dir.Path(), true}); }
    EXPECT_NE(ReadFile(dir / "data" / "cubefly.log.1").find("first line"), std::string::npos);
    EXPECT_EQ(capture.Count("first line"), 1u);
}

}  // namespace
}  // namespace cubefly

namespace cubefly {
namespace {

TEST(DeviceTest, OpensOnlyPlainStoreAndWebAddressesAsOneArgument) {
    Device device("1.2.3", "com.example.app");
    std::vector<std::string> opened;
    // Stands in for the system handler and reports success, so a false from OpenUrl below comes
    // from its own address check.
    device.SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    test::LogCapture capture;
    EXPECT_TRUE(device.OpenUrl("market://details?id=com.example.other"));
    EXPECT_TRUE(device.OpenUrl("https://example.org/a?b=c&d=e"));
    for (const char* bad : {"", "market://", "file:///etc/passwd", "javascript:alert(1)",
                            "https://x.org/a b", "https://x.org/\n--flag", "-https://x.org"}) {
        EXPECT_FALSE(device.OpenUrl(bad)) << bad;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=com.example.other",
                                                "https://example.org/a?b=c&d=e"}));
    // One error for each of the seven refused addresses, and none for the two that were opened.
    EXPECT_EQ(capture.Errors().size(), 7u);
}

// Polls for about 10 s at most (1000 sleeps of 10 ms). The condition is asked once more for the
// result, so it must stay true once met.
bool WaitFor(const std::function<bool()>& condition) {
    for (int i = 0; i < 1000 && !condition(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

// The machine's handler is a script on the PATH that tells who it is and
// holds on until the test lets it go (5 s at most).
TEST(DeviceTest, TheSystemHandlerRunsDetachedAndIsReapedWhenItEnds) {
    TempDir dir;
    const std::string folder = dir.Path().string();
    // The report is written to started.tmp and then renamed, so the test cannot read half of it.
    // It holds the script's pid and first argument, the target of its standard input, and field 6
    // of its stat entry, the session id.
    WriteFile(
        dir / "xdg-open",
        "#!/bin/sh\n"
        "d='" +
            folder +
            "'\n"
            "{ echo \"$$ $1\"; readlink /proc/$$/fd/0; awk '{print $6}' /proc/$$/stat; } "
            "> \"$d/started.tmp\" && mv \"$d/started.tmp\" \"$d/started\"\n"
            "i=0; while [ ! -e \"$d/release\" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i+1)); done\n"
            "touch \"$d/finished\"\n");
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    const std::string savedPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (folder + ":" + savedPath).c_str(), 1);
    Device device("1.0", "com.example.app");
    const std::string url = "https://example.org/page?a=1&b=2";
    const bool opened = device.OpenUrl(url);
    // Sampled before the release file exists, so finished can be there only if OpenUrl held on
    // through the script's 50 waits of 0.1 s.
    const bool endedFirst = std::filesystem::exists(dir / "finished");
    ::setenv("PATH", savedPath.c_str(), 1);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(endedFirst) << "the tap waited for the handler to end";

    // One argument, nothing to read from the game's input, a session of its own.
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(dir / "started"); }));
    std::istringstream told(ReadFile(dir / "started"));
    std::string pid;
    std::string argument;
    std::string input;
    std::string session;
    told >> pid >> argument >> input >> session;
    EXPECT_EQ(argument, url);
    EXPECT_EQ(input, "/dev/null");
    EXPECT_EQ(session, pid);

    // Once it ends, nothing of it is left (a zombie keeps its /proc entry).
    WriteFile(dir / "release", "");
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(dir / "finished"); }));
    // The script touches finished just before it exits, so the end of its /proc entry needs a wait
    // of its own.
    EXPECT_TRUE(WaitFor([&] { return !std::filesystem::exists("/proc/" + pid); }))
        << "the handler that ended was never reaped";
}

// Libraries opened at their first use: the first name that loads wins, a
// library that cannot be had says why, and missing symbols are named.
TEST(LoadedLibraryTest, OpensTheFirstNameThatLoadsAndNamesWhatIsMissing) {
    std::string error;
    EXPECT_EQ(LoadedLibrary::Open({"libcubefly-no-such-library.so.9"}, error), nullptr);
    EXPECT_NE(error.find("libcubefly-no-such-library.so.9"), std::string::npos) << error;
    error.clear();
    LoadedLibrary* libc =
        LoadedLibrary::Open({"libcubefly-no-such-library.so.9", "libc.so.6"}, error);
    ASSERT_NE(libc, nullptr) << error;
    EXPECT_EQ(libc->Name(), "libc.so.6");
    EXPECT_EQ(LoadedLibrary::Open({"libc.so.6"}, error), libc) << "opened once per process";
    size_t (*length)(const char*) = nullptr;
    void (*none)() = nullptr;
    std::string missing;
    EXPECT_TRUE(libc->Bind(length, "strlen", missing));
    EXPECT_EQ(length("four"), 4u);
    EXPECT_FALSE(libc->Bind(none, "cubefly_no_such_function", missing));
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(missing, "cubefly_no_such_function");
}

TEST(DeviceTest, FramePacingStaysWithinWhatADisplayCanDo) {
    Device device("1.0", "id");
    EXPECT_EQ(device.GetVSyncInterval(), 1);
    device.SetVSyncInterval(2);
    EXPECT_EQ(device.GetVSyncInterval(), 2);
    // Zero is raised to 1 rather than ignored: the 2 set before it does not survive.
    device.SetVSyncInterval(0);
    EXPECT_EQ(device.GetVSyncInterval(), 1);
    EXPECT_EQ(device.GetAppVersion(), "1.0");
}

}  // namespace
}  // namespace cubefly
