// The command line of a host, declared option by option: the parser and the
// usage text that every host shares.
//
// Rules: each option takes its value as the next argument (--seed 7) or
// after '=' (--seed=7); "-h" and "--help" ask for the usage; "--" ends the
// options, so that what follows is read as plain arguments. An unknown
// option, an option given twice, a value that is missing or wrong, and an
// argument that nothing takes are errors, each with a message that names the
// option or the argument.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cubefly {

struct HostOptionsResult {
    bool ok = false;
    std::string error;            // what is wrong with the line, when not ok
    bool help = false;            // -h or --help was given
    std::set<std::string> given;  // the names of the options on the line

    bool Given(std::string_view name) const { return given.contains(std::string(name)); }
};

class HostOptions {
public:
    // Exit status of a wrong command line, for every host.
    static constexpr int kUsageExitCode = 2;
    static constexpr uint64_t kAnyWhole = std::numeric_limits<uint64_t>::max();
    static constexpr int kAnySide = std::numeric_limits<int>::max();
    static constexpr double kAnySeconds = std::numeric_limits<double>::infinity();

    // `summary`: the lines of the usage text between the synopsis and the
    // options ("Plays Cubefly in a window.").
    explicit HostOptions(std::string summary);

    // The declarations, in the order that the usage lists them. `name` is the
    // option with its dashes ("--seed"); `valueName` names its value in the
    // usage ("N"); `help` is its line in the usage (empty: not listed, for an
    // option that the synopsis already spells). Each setter receives the
    // checked value while the line is read.
    //
    // An option without a value.
    void Flag(std::string name, std::string help, std::function<void()> set);
    // A file or folder name; it may not be empty. `what` says what it names,
    // for the error ("a folder").
    void Path(std::string name, std::string valueName, std::string what, std::string help,
              std::function<void(const std::filesystem::path&)> set);
    // A whole number from `min` to `max` (no sign, no '+').
    void Whole(std::string name, std::string valueName, uint64_t min, uint64_t max,
               std::string help, std::function<void(uint64_t)> set);
    // WIDTHxHEIGHT in pixels (or with a capital X), each side from `min` to
    // `max`; `example` shows the form in the error ("540x960").
    void Size(std::string name, int min, int max, std::string example, std::string help,
              std::function<void(int width, int height)> set);
    // Game seconds, a finite decimal number from `min` to `max`; `example`
    // shows the form in the error ("2.5").
    void Seconds(std::string name, std::string valueName, double min, double max,
                 std::string example, std::string help, std::function<void(double)> set);
    // The one plain argument the host takes (a file to play); without this,
    // every plain argument is an error.
    void Argument(std::string valueName, std::string help,
                  std::function<void(const std::string&)> set);

    // Reads the arguments after the program name (and after the argument that
    // chose the host, where one did).
    HostOptionsResult Parse(const std::vector<std::string_view>& arguments) const;

    // "Usage: PROGRAM [--data-dir DIR] ... [SCRIPT]", wrapped, with a newline.
    std::string Synopsis(std::string_view program) const;
    // The synopsis, the summary and one line per option.
    std::string Usage(std::string_view program) const;

private:
    struct Option {
        std::string name;
        std::string valueName;  // empty for a flag
        std::string help;
        // Checks a value and hands it on; returns what is wrong with it.
        std::function<std::string(std::string_view value)> read;
    };

    void Add(Option option);
    const Option* Find(std::string_view name) const;

    std::string summary_;
    std::vector<Option> options_;
    std::string argumentName_;  // empty: no plain argument
    std::string argumentHelp_;
    std::function<void(const std::string&)> setArgument_;
};

}  // namespace cubefly
