/*
 * Parses a command line against options registered beforehand and builds the help text from the
 * same list. Each registering method wraps the caller's setter in a reader that checks the text,
 * then either calls the setter and returns an empty string or returns an error without calling it.
 * Parse walks the arguments once and runs the matching reader as it goes, so setters that ran
 * before a failure have already taken effect. Options have to be added before Parse, and both help
 * methods list them in the order they were added.
 */
#include "hosts/common/HostOptions.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

namespace cubefly {

namespace {

constexpr std::string_view kHelp = "--help";
constexpr std::string_view kShortHelp = "-h";
constexpr std::string_view kEndOfOptions = "--";
constexpr size_t kUsageWidth = 80;
constexpr size_t kHelpColumn = 23;
constexpr size_t kSynopsisIndent = 4;

// The whole text as a number; a leading '+' is refused (a '-' only parses
// into signed types, whose ranges the caller checks).
template <class T>
bool ParseNumber(std::string_view text, T& value) {
    if (text.empty() || text.front() == '+') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Success alone is not enough: from "12px" from_chars reads 12 and stops at the p. The value
    // may then already be written, so callers use it only when the result is true.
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

}  // namespace

HostOptions::HostOptions(std::string summary) : summary_(std::move(summary)) {}

void HostOptions::Add(Option option) {
    options_.push_back(std::move(option));
}

// Returns null for an unknown name. The pointer leads into the vector, so it holds only until the
// next Add.
const HostOptions::Option* HostOptions::Find(std::string_view name) const {
    for (const Option& option : options_) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

void HostOptions::Flag(std::string name, std::string help, std::function<void()> set) {
    // The empty value name is what marks a flag: Parse then refuses a value, and the help shows
    // the bare name.
    Add({std::move(name), {}, std::move(help), [set = std::move(set)](std::string_view) {
             set();
             return std::string();
         }});
}

void HostOptions::Path(std::string name, std::string valueName, std::string what, std::string help,
                       std::function<void(const std::filesystem::path&)> set) {
    // Built before the Add call, which moves name away. The lambda keeps its own copy of the
    // message.
    const std::string error = "option " + name + " needs " + what;
    Add({std::move(name), std::move(valueName), std::move(help),
         [error, set = std::move(set)](std::string_view value) {
             if (value.empty()) {
                 return error;
             }
             set(std::filesystem::path(std::string(value)));
             return std::string();
         }});
}

void HostOptions::Whole(std::string name, std::string valueName, uint64_t min, uint64_t max,
                        std::string help, std::function<void(uint64_t)> set) {
    const std::string error =
        fmt::format("option {} wants a whole number from {} to {}, not ", name, min, max);
    Add({std::move(name), std::move(valueName), std::move(help),
         [error, min, max, set = std::move(set)](std::string_view value) {
             uint64_t number = 0;
             // Both limits are allowed values. The unsigned type makes from_chars refuse "-1"
             // outright, so it cannot wrap to a huge number.
             if (!ParseNumber(value, number) || number < min || number > max) {
                 return error + Quoted(value);
             }
             set(number);
             return std::string();
         }});
}

void HostOptions::Size(std::string name, int min, int max, std::string example, std::string help,
                       std::function<void(int, int)> set) {
    const std::string form =
        "option " + name + " wants WIDTHxHEIGHT in pixels, such as " + example + ", not ";
    const std::string range =
        max == kAnySide
            ? fmt::format("option {} wants each side of at least {} {}, not ", name, min,
                          min == 1 ? "pixel" : "pixels")
            : fmt::format("option {} wants each side from {} to {} pixels, not ", name, min, max);
    Add({std::move(name), "WxH", std::move(help),
         [form, range, min, max, set = std::move(set)](std::string_view value) {
             const size_t cross = value.find_first_of("xX");
             int width = 0;
             int height = 0;
             // Split at the first x: "1280x720" gives 1280 and 720, while "1x2x3" leaves "2x3" for
             // the height and fails as a matter of form. A negative side does parse, and is then
             // caught by the range check when min is 0 or more.
             if (cross == std::string_view::npos || !ParseNumber(value.substr(0, cross), width) ||
                 !ParseNumber(value.substr(cross + 1), height)) {
                 return form + Quoted(value);
             }
             if (width < min || width > max || height < min || height > max) {
                 return range + Quoted(value);
             }
             set(width, height);
             return std::string();
         }});
}

void HostOptions::Seconds(std::string name, std::string valueName, double min, double max,
                          std::string example, std::string help, std::function<void(double)> set) {
    const std::string error =
        std::isinf(max)
            ? fmt::format("option {} wants game seconds, {} or more, such as {}, not ", name, min,
                          example)
            : fmt::format("option {} wants game seconds from {} to {}, such as {}, not ", name, min,
                          max, example);
    Add({std::move(name), std::move(valueName), std::move(help),
         [error, min, max, set = std::move(set)](std::string_view value) {
             double seconds = 0.0;
             // from_chars reads "inf" and "nan" as numbers. Every comparison with NaN is false, so
             // the range tests alone would let it through, as they would infinity when max is
             // infinite.
             if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds < min ||
                 seconds > max) {
                 return error + Quoted(value);
             }
             set(seconds);
             return std::string();
         }});
}

void HostOptions::Argument(std::string valueName, std::string help,
                           std::function<void(const std::string&)> set) {
    // A non-empty name is what makes Parse accept a positional argument. There is one slot, so a
    // second call replaces the first.
    argumentName_ = std::move(valueName);
    argumentHelp_ = std::move(help);
    setArgument_ = std::move(set);
}

HostOptionsResult HostOptions::Parse(const std::vector<std::string_view>& arguments) const {
    HostOptionsResult result;
    // Returns a copy of the result, including the option names and the help mark gathered up to
    // the failure.
    const auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    bool optionsEnded = false;
    bool hasArgument = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        // A lone "-" and an empty string count as positional arguments, as does everything after
        // "--", even a second "--".
        const bool isOption = !optionsEnded && name.size() > 1 && name.front() == '-';
        if (!isOption) {
            if (argumentName_.empty()) {
                return fail("unexpected argument " + Quoted(name));
            }
            if (hasArgument) {
                return fail("unexpected argument " + Quoted(name) + ": only one " + argumentName_ +
                            " is taken");
            }
            hasArgument = true;
            setArgument_(std::string(name));
            continue;
        }
        if (name == kEndOfOptions) {
            optionsEnded = true;
            continue;
        }
        // Help does not end the parse, so a later mistake still fails. Only the exact words match;
        // "--help=1" goes on to the lookup as "--help".
        if (name == kHelp || name == kShortHelp) {
            result.help = true;
            continue;
        }
        // Optional, to tell "--name=" with an empty value from "--name" with none. The first '='
        // splits, so "--out=a=b" gives the value "a=b".
        std::optional<std::string_view> value;
        if (const size_t equals = name.find('='); equals != std::string_view::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const Option* option = Find(name);
        if (option == nullptr) {
            return fail("unknown option " + Quoted(name));
        }
        // Tested before the reader runs, so a repeated option cannot call its setter a second
        // time.
        if (!result.given.insert(option->name).second) {
            return fail("option " + option->name + " is given twice");
        }
        if (option->valueName.empty()) {
            if (value) {
                return fail("option " + option->name + " takes no value");
            }
        } else if (!value) {
            if (i + 1 >= arguments.size()) {
                return fail("option " + option->name + " needs a value");
            }
            // The next argument is taken whatever it looks like, even with a leading '-', and the
            // increment keeps the loop from reading it again as an option.
            value = arguments[++i];
        }
        if (std::string error = option->read(value.value_or("")); !error.empty()) {
            return fail(std::move(error));
        }
    }
    result.ok = true;
    return result;
}

std::string HostOptions::Synopsis(std::string_view program) const {
    std::vector<std::string> words;
    for (const Option& option : options_) {
        // An option without help text is left out here and in Usage, though Parse still accepts
        // it.
        if (!option.help.empty()) {
            words.push_back("[" + option.name +
                            (option.valueName.empty() ? "" : " " + option.valueName) + "]");
        }
    }
    if (!argumentName_.empty()) {
        words.push_back("[" + argumentName_ + "]");
    }
    // Wrapped under the first option (a long program path: a little indented).
    std::string text = "Usage: " + std::string(program);
    // "Usage: game" has 11 characters, below 40, so later lines are indented by 11 and their words
    // line up with the first option. From 40 characters on the indent is 4.
    const size_t indent = text.size() < kUsageWidth / 2 ? text.size() : kSynopsisIndent;
    size_t column = text.size();
    for (const std::string& word : words) {
        // The second condition stops a break at the start of a line: a word too long for any line
        // is written there whole and does not leave an empty line above it.
        if (column + 1 + word.size() > kUsageWidth && column > indent) {
            // Appended piece by piece: GCC 12 misreads the chained form as an overlapping copy.
            text += '\n';
            text.append(indent, ' ');
            column = indent;
        }
        text += ' ';
        text += word;
        column += 1 + word.size();
    }
    return text + "\n";
}

std::string HostOptions::Usage(std::string_view program) const {
    std::string text = Synopsis(program) + summary_;
    // Keeps the list on a line of its own. With an empty summary the synopsis already ends in a
    // newline, so no blank line appears.
    if (!text.ends_with('\n')) {
        text += '\n';
    }
    const auto line = [&text](const std::string& left, const std::string& help) {
        std::string entry = "  " + left;
        // At least one blank has to separate the columns: 20 characters on the left make 22 with
        // the indent and just fit, while 21 push the help onto the next line.
        if (entry.size() + 1 > kHelpColumn) {
            entry += "\n";
            entry += std::string(kHelpColumn, ' ');
        } else {
            entry += std::string(kHelpColumn - entry.size(), ' ');
        }
        // Wrapped at the width, and at every newline of the help, each later
        // line under the first.
        size_t column = kHelpColumn;
        std::istringstream lines(help);
        bool firstLine = true;
        for (std::string helpLine; std::getline(lines, helpLine);) {
            if (!firstLine) {
                entry += "\n" + std::string(kHelpColumn, ' ');
                column = kHelpColumn;
            }
            firstLine = false;
            // Reading word by word folds runs of blanks into one space, so alignment inside a help
            // string is lost; only its newlines are kept.
            std::istringstream words(helpLine);
            bool firstWord = true;
            for (std::string word; words >> word;) {
                // Help text gets 80 - 23 = 57 characters a line. Setting firstWord again after a
                // break leaves out the space before the next word, and a longer word overflows
                // unbroken.
                if (!firstWord && column + 1 + word.size() > kUsageWidth) {
                    entry += "\n" + std::string(kHelpColumn, ' ');
                    column = kHelpColumn;
                    firstWord = true;
                }
                if (!firstWord) {
                    entry += ' ';
                    ++column;
                }
                entry += word;
                column += word.size();
                firstWord = false;
            }
        }
        text += entry + "\n";
    };
    if (!argumentName_.empty()) {
        line(argumentName_, argumentHelp_);
    }
    for (const Option& option : options_) {
        if (!option.help.empty()) {
            line(option.name + (option.valueName.empty() ? "" : " " + option.valueName),
                 option.help);
        }
    }
    // Written by hand because Parse handles these two names itself and they are not in the option
    // list.
    line("-h, --help", "show this help");
    return text;
}

}  // namespace cubefly
