/*
 * Turns the arguments into a checked DesktopOptions, or an error text. Both Parse and Usage build
 * the same declaration, so the usage lists what the parser accepts. Setters fill the options while
 * the line is read; rules that span two options are checked afterwards.
 */
#include "hosts/desktop/DesktopOptions.h"

namespace cubefly {

namespace {

// The options of the window host, each filling its field of `options`.
HostOptions Declare(DesktopOptions& options, bool& hasAt) {
    // The setters keep references to `options` and `hasAt`, so both must outlive the returned
    // object.
    HostOptions line("Plays Cubefly in a window. Options for development and QA:\n");
    line.Path("--data-dir", "DIR", "a folder",
              "keep the player's data in DIR (default: ~/.local/share/cubefly)",
              [&options](const std::filesystem::path& path) { options.dataDir = path; });
    line.Size("--window", DesktopOptions::kMinSide, DesktopOptions::kMaxSide, "540x960",
              "window size in pixels (default: 540x960)", [&options](int width, int height) {
                  options.windowWidth = width;
                  options.windowHeight = height;
              });
    line.Whole("--seed", "N", 0, HostOptions::kAnyWhole,
               "fix the random seed, so a run can be repeated",
               [&options](uint64_t seed) { options.seed = seed; });
    line.Path("--screenshot", "FILE", "a file name",
              "write the frame shown at game time --at as a PNG, then exit; the game runs on "
              "a fixed 1/60 s frame time meanwhile",
              [&options](const std::filesystem::path& path) { options.screenshot = path; });
    // 0 is a valid time and also the default of screenshotAt, so only hasAt tells "--at 0" from no
    // --at.
    line.Seconds("--at", "SECONDS", 0.0, DesktopOptions::kMaxScreenshotSeconds, "2.5",
                 "the game time of the screenshot", [&options, &hasAt](double seconds) {
                     options.screenshotAt = seconds;
                     hasAt = true;
                 });
    return line;
}

}  // namespace

DesktopOptionsResult DesktopOptionsParser::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    // Starts at 1 to skip the program name; the views point into argv, without copying.
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

DesktopOptionsResult DesktopOptionsParser::Parse(const std::vector<std::string_view>& arguments) {
    DesktopOptions options;
    bool hasAt = false;
    const HostOptionsResult parsed = Declare(options, hasAt).Parse(arguments);
    if (!parsed.ok) {
        // Setters may already have run, so the half-filled options are dropped: the first {} is an
        // empty optional, not default options.
        return {{}, parsed.error};
    }
    options.help = parsed.help;
    if (options.TakesScreenshot() && !hasAt) {
        return {{}, "option --screenshot needs --at SECONDS, the game time of the frame"};
    }
    if (hasAt && !options.TakesScreenshot()) {
        return {{}, "option --at only goes with --screenshot FILE"};
    }
    return {options, {}};
}

std::string DesktopOptionsParser::Usage(std::string_view program) {
    // Only there for the setters to bind to.
    DesktopOptions options;
    bool hasAt = false;
    return Declare(options, hasAt).Usage(program);
}

}  // namespace cubefly
