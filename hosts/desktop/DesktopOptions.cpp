#include "hosts/desktop/DesktopOptions.h"

#include <charconv>
#include <cmath>
#include <set>
#include <system_error>

namespace cubefly {

namespace {

constexpr std::string_view kDataDir = "--data-dir";
constexpr std::string_view kWindow = "--window";
constexpr std::string_view kSeed = "--seed";
constexpr std::string_view kScreenshot = "--screenshot";
constexpr std::string_view kAt = "--at";
constexpr std::string_view kHelp = "--help";
constexpr std::string_view kShortHelp = "-h";

// The whole text as a number; a leading '+' is refused (a '-' only parses
// into signed types, whose ranges are checked by the caller).
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

std::string Quoted(std::string_view text) {
    // Appended in place: GCC 12 misreads the chained form as an overlapping copy.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

// "540x960" (or with a capital X) into its two sides.
bool ParseWindowSize(std::string_view text, int& width, int& height) {
    const size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) {
        return false;
    }
    return ParseNumber(text.substr(0, cross), width) && ParseNumber(text.substr(cross + 1), height);
}

}  // namespace

DesktopOptionsResult DesktopOptionsParser::Parse(int argc, const char* const* argv) {
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(argv[i]);
    }
    return Parse(arguments);
}

DesktopOptionsResult DesktopOptionsParser::Parse(const std::vector<std::string_view>& arguments) {
    DesktopOptions options;
    std::set<std::string_view> seen;
    bool hasAt = false;
    const auto fail = [](std::string message) {
        return DesktopOptionsResult{{}, std::move(message)};
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        if (name == kHelp || name == kShortHelp) {
            options.help = true;
            continue;
        }
        if (!name.starts_with("--")) {
            return fail("unexpected argument " + Quoted(name));
        }
        std::optional<std::string_view> value;
        if (const size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name != kDataDir && name != kWindow && name != kSeed && name != kScreenshot &&
            name != kAt) {
            return fail("unknown option " + Quoted(name));
        }
        if (!seen.insert(name).second) {
            return fail("option " + std::string(name) + " is given twice");
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                return fail("option " + std::string(name) + " needs a value");
            }
            value = arguments[++i];
        }

        if (name == kDataDir) {
            if (value->empty()) {
                return fail("option --data-dir needs a folder");
            }
            options.dataDir = std::filesystem::path(std::string(*value));
        } else if (name == kWindow) {
            if (!ParseWindowSize(*value, options.windowWidth, options.windowHeight)) {
                return fail("option --window wants WIDTHxHEIGHT in pixels, such as 540x960, not " +
                            Quoted(*value));
            }
            for (const int side : {options.windowWidth, options.windowHeight}) {
                if (side < DesktopOptions::kMinSide || side > DesktopOptions::kMaxSide) {
                    return fail("option --window wants each side from " +
                                std::to_string(DesktopOptions::kMinSide) + " to " +
                                std::to_string(DesktopOptions::kMaxSide) + " pixels, not " +
                                Quoted(*value));
                }
            }
        } else if (name == kSeed) {
            uint64_t seed = 0;
            if (!ParseNumber(*value, seed)) {
                return fail(
                    "option --seed wants a whole number from 0 to 18446744073709551615, not " +
                    Quoted(*value));
            }
            options.seed = seed;
        } else if (name == kScreenshot) {
            if (value->empty()) {
                return fail("option --screenshot needs a file name");
            }
            options.screenshot = std::filesystem::path(std::string(*value));
        } else if (name == kAt) {
            double seconds = 0.0;
            if (!ParseNumber(*value, seconds) || !std::isfinite(seconds) || seconds < 0.0 ||
                seconds > DesktopOptions::kMaxScreenshotSeconds) {
                return fail("option --at wants game seconds from 0 to 3600, such as 2.5, not " +
                            Quoted(*value));
            }
            options.screenshotAt = seconds;
            hasAt = true;
        }
    }
    if (options.TakesScreenshot() && !hasAt) {
        return fail("option --screenshot needs --at SECONDS, the game time of the frame");
    }
    if (hasAt && !options.TakesScreenshot()) {
        return fail("option --at only goes with --screenshot FILE");
    }
    return {options, {}};
}

std::string DesktopOptionsParser::Usage(std::string_view program) {
    return "Usage: " + std::string(program) +
           " [options]\n"
           "Plays Cubefly in a window. Options for development and QA:\n"
           "  --data-dir DIR       keep the player's data in DIR (default: "
           "~/.local/share/cubefly)\n"
           "  --window WxH         window size in pixels (default: 540x960)\n"
           "  --seed N             fix the random seed, so a run can be repeated\n"
           "  --screenshot FILE    write the frame shown at game time --at as a PNG, then exit;\n"
           "  --at SECONDS         the game runs on a fixed 1/60 s frame time meanwhile\n"
           "  -h, --help           show this help\n";
}

}  // namespace cubefly
