/*
 * Reads a script into a list of timed commands, or an error that names the line. Each line loses
 * its comment, is split at whitespace and gives a time, a command word looked up in kShapes and
 * that command's arguments. Times never go backwards, so the caller can play the list from front
 * to back. The first mistake empties the list, so a faulty script is refused whole, and
 * Driver::Run relies on the argument counts checked here.
 */
#include "hosts/headless/HeadlessScript.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace cubefly {

namespace {

// The whole word as a finite number: "inf" and "nan" would read, but a run
// never reaches such a time and a pointer never stands at such a place.
bool ParseNumber(const std::string& word, double& value) {
    // from_chars stops at the first character it cannot use, so ptr == end is what refuses
    // "12abc". It takes no leading plus, so "+5" fails as a coordinate.
    const char* begin = word.data();
    const char* end = begin + word.size();
    const auto [ptr, error] = std::from_chars(begin, end, value);
    return error == std::errc() && ptr == end && std::isfinite(value);
}

struct Shape {
    const char* word;
    ScriptCommand::Kind kind;
    size_t minNumbers;
    size_t maxNumbers;
    const char* name;  // what its one word names, if it takes one
};

// A row with a name takes exactly one word, and its number bounds are not read; the others take
// minNumbers to maxNumbers. A new kind also needs a case in Driver::Run.
constexpr Shape kShapes[] = {
    {"tap", ScriptCommand::Kind::Tap, 2, 2, nullptr},
    {"drag", ScriptCommand::Kind::Drag, 4, 5, nullptr},
    {"tap-cube", ScriptCommand::Kind::TapCube, 1, 1, nullptr},
    {"press", ScriptCommand::Kind::Press, 0, 0, "button name"},
    {"background", ScriptCommand::Kind::Background, 0, 0, nullptr},
    {"foreground", ScriptCommand::Kind::Foreground, 0, 0, nullptr},
    {"state", ScriptCommand::Kind::State, 0, 0, nullptr},
    {"screenshot", ScriptCommand::Kind::Screenshot, 0, 0, "file name"},
    {"quit", ScriptCommand::Kind::Quit, 0, 0, nullptr},
};

}  // namespace

ScriptResult ParseHeadlessScript(std::string_view text) {
    ScriptResult result;
    std::istringstream lines{std::string(text)};
    double previous = 0.0;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> parts;
        for (std::string word; words >> word;) {
            parts.push_back(word);
        }
        if (parts.empty()) {
            continue;
        }
        const auto fail = [&](const std::string& what) {
            result.error = "line " + std::to_string(number) + ": " + what;
            result.commands.clear();
            return result;
        };
        ScriptCommand command;
        command.line = number;
        std::string time = parts[0];
        // After a line at 2.0, +0.5 means 2.5; on the first command it counts from 0. A plus alone
        // leaves an empty word, which is no time.
        const bool relative = !time.empty() && time[0] == '+';
        double seconds = 0.0;
        if (!ParseNumber(relative ? time.substr(1) : time, seconds) || seconds < 0.0) {
            return fail("'" + parts[0] + "' is not a time in seconds");
        }
        command.time = relative ? previous + seconds : seconds;
        // Two finite times can still add up to infinity, as 1e308 and 1e308 do.
        if (!std::isfinite(command.time)) {
            return fail("time " + parts[0] + " is past any time a run reaches");
        }
        if (command.time < previous) {
            return fail("time " + parts[0] + " is earlier than the line before");
        }
        previous = command.time;
        if (parts.size() < 2) {
            return fail("a time without a command");
        }
        const Shape* shape = nullptr;
        for (const Shape& candidate : kShapes) {
            if (parts[1] == candidate.word) {
                shape = &candidate;
            }
        }
        if (shape == nullptr) {
            return fail("unknown command '" + parts[1] + "'");
        }
        command.kind = shape->kind;
        // parts holds at least the time and the command word here, so the subtraction cannot wrap.
        const size_t arguments = parts.size() - 2;
        if (shape->name != nullptr) {
            // Names end at whitespace: `press Start Game` has two arguments and is refused.
            if (arguments != 1) {
                return fail(std::string(shape->word) + " takes one " + shape->name);
            }
            command.name = parts[2];
        } else {
            if (arguments < shape->minNumbers || arguments > shape->maxNumbers) {
                return fail(std::string(shape->word) + " takes " +
                            std::to_string(shape->minNumbers) +
                            (shape->maxNumbers > shape->minNumbers
                                 ? " to " + std::to_string(shape->maxNumbers)
                                 : std::string()) +
                            " numbers");
            }
            for (size_t i = 2; i < parts.size(); ++i) {
                double value = 0.0;
                if (!ParseNumber(parts[i], value)) {
                    return fail("'" + parts[i] + "' is not a number");
                }
                // Casting a double beyond float's range would be undefined, so 1e39 is stopped
                // here.
                if (std::fabs(value) > std::numeric_limits<float>::max()) {
                    return fail("'" + parts[i] + "' is out of range");
                }
                command.numbers.push_back(static_cast<float>(value));
            }
        }
        result.commands.push_back(std::move(command));
    }
    return result;
}

}  // namespace cubefly
