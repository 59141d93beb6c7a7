/*
 * Turns the command line into HeadlessOptions by declaring each option once, with its range, its
 * help text and a callback that stores the value. Parsing, synopsis and usage all go through
 * Declare, so the three cannot drift apart. The callbacks write through a reference, so the
 * options object has to outlive the HostOptions built on it; for the two texts a throwaway object
 * serves.
 */
#include "hosts/headless/HeadlessOptions.h"

#include "hosts/common/HostOptions.h"

namespace cubefly {

namespace {

// The options of the headless host, each filling its field of `options`.
HostOptions Declare(HeadlessOptions& options) {
    HostOptions line(
        "Plays the game as it ships, without a window or audio, on a fixed frame time,\n"
        "from a script of a player's inputs, and writes a trace of what happens.\n");
    // The argument that chose this host; the synopsis spells it.
    line.Flag("--headless", "", [] {});
    line.Argument("SCRIPT", "the script to play (default: none, the game runs untouched)",
                  [&options](const std::string& path) { options.script = path; });
    line.Path("--data-dir", "DIR", "a folder",
              "keep the player's data in DIR (default: a fresh folder, removed afterwards)",
              [&options](const std::filesystem::path& path) { options.dataDir = path; });
    line.Path("--settings", "FILE", "a file name", "replace keys of assets/scene.json from FILE",
              [&options](const std::filesystem::path& path) { options.settings = path; });
    line.Whole("--seed", "N", 0, HostOptions::kAnyWhole, "the random seed (default: 1)",
               [&options](uint64_t seed) { options.seed = seed; });
    // The lower bound of 1 keeps the driver's division by fps away from zero, and kMaxFps keeps
    // the cast to int in range.
    line.Whole("--fps", "N", 1, HeadlessOptions::kMaxFps, "frames per game second (default: 60)",
               [&options](uint64_t fps) { options.fps = static_cast<int>(fps); });
    line.Size("--screen", 1, HostOptions::kAnySide, "1080x1920",
              "the screen in pixels (default: 1080x1920)", [&options](int width, int height) {
                  options.width = width;
                  options.height = height;
              });
    line.Seconds("--until", "SECONDS", 0.0, HostOptions::kAnySeconds, "30",
                 "run to this game time, and no further (default: the script's end)",
                 [&options](double seconds) { options.until = seconds; });
    line.Seconds("--http-latency", "SECONDS", 0.0, HostOptions::kAnySeconds, "0.5",
                 "the game time each HTTP answer takes (default: 0.05)",
                 [&options](double seconds) { options.httpLatency = seconds; });
    line.Path("--trace", "FILE", "a file name",
              "write the trace to FILE (default: standard output)",
              [&options](const std::filesystem::path& path) { options.trace = path; });
    return line;
}

}  // namespace

HeadlessOptionsResult ParseHeadlessOptions(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // Starts at 1 to leave out the program name. The views point into argv and copy nothing, so
    // argv has to last through the parse.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return ParseHeadlessOptions(arguments);
}

HeadlessOptionsResult ParseHeadlessOptions(const std::vector<std::string_view>& arguments) {
    HeadlessOptions options;
    const HostOptionsResult parsed = Declare(options).Parse(arguments);
    // Values read before the mistake may already be in options, so it is left out of the result
    // and the caller gets only the error.
    if (!parsed.ok) {
        return {{}, parsed.error};
    }
    // Help comes from the parse result, as no callback in Declare sets it.
    options.help = parsed.help;
    return {options, {}};
}

std::string HeadlessSynopsis(std::string_view program) {
    HeadlessOptions options;
    return Declare(options).Synopsis(std::string(program) + " --headless");
}

std::string HeadlessUsage(std::string_view program) {
    HeadlessOptions options;
    return Declare(options).Usage(std::string(program) + " --headless");
}

}  // namespace cubefly
