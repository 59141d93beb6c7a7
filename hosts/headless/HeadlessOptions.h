// The command line of `cubefly --headless`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/headless/HeadlessHttp.h"

namespace cubefly {

struct HeadlessOptions {
    static constexpr int kDefaultFps = 60;
    static constexpr int kMaxFps = 1000;
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    std::filesystem::path dataDir;   // empty: a fresh folder, removed afterwards
    std::filesystem::path settings;  // empty: the shipped settings only
    std::optional<uint64_t> seed;
    int fps = kDefaultFps;
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::optional<double> until;   // game seconds; empty: the script's end
    std::filesystem::path trace;   // empty: standard output
    std::filesystem::path script;  // empty: no input, just the game
    double httpLatency = HeadlessHttpClient::kDefaultLatencySeconds;  // game seconds
    bool help = false;
};

struct HeadlessOptionsResult {
    std::optional<HeadlessOptions> options;  // empty when the line is wrong
    std::string error;                       // what is wrong with it
};

// Reads the arguments after the program name ("--headless" among them), by
// the rules of every host's command line (hosts/common/HostOptions.h).
HeadlessOptionsResult ParseHeadlessOptions(const std::vector<std::string_view>& arguments);
HeadlessOptionsResult ParseHeadlessOptions(int argc, const char* const* argv);

// The synopsis alone (after an error), and the whole usage (for --help).
std::string HeadlessSynopsis(std::string_view program);
std::string HeadlessUsage(std::string_view program);

}  // namespace cubefly
