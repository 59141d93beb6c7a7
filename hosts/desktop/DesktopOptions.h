// The desktop host's command line. The phone build has none; these options
// serve development and QA only: where the data lives, the window size, a
// fixed random seed, and a screenshot of the frame shown at a game time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "hosts/common/HostOptions.h"

namespace cubefly {

struct DesktopOptions {
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;
    static constexpr int kMinSide = 64;
    static constexpr int kMaxSide = 8192;
    static constexpr double kMaxScreenshotSeconds = 3600.0;

    std::filesystem::path dataDir;  // empty: the platform's default
    int windowWidth = kDefaultWidth;
    int windowHeight = kDefaultHeight;
    std::optional<uint64_t> seed;
    std::filesystem::path screenshot;  // empty: play normally
    double screenshotAt = 0.0;         // game seconds, with a screenshot
    bool help = false;
    // Not options: tests name and place their windows.
    std::string windowTitle = "Cubefly";
    std::optional<std::pair<int, int>> windowPosition;

    bool TakesScreenshot() const { return !screenshot.empty(); }
};

struct DesktopOptionsResult {
    std::optional<DesktopOptions> options;  // empty when the line is wrong
    std::string error;                      // what is wrong with it
};

class DesktopOptionsParser {
public:
    // Exit status of a wrong command line.
    static constexpr int kUsageExitCode = HostOptions::kUsageExitCode;

    // Reads the arguments after the program name, by the rules of every
    // host's command line (hosts/common/HostOptions.h): each option takes its
    // value as the next argument or after '=' (--seed=7); an option given
    // twice, an unknown option, a stray argument or a bad value is an error.
    static DesktopOptionsResult Parse(const std::vector<std::string_view>& arguments);
    static DesktopOptionsResult Parse(int argc, const char* const* argv);

    static std::string Usage(std::string_view program);
};

}  // namespace cubefly
