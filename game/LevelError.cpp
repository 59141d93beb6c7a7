/*
 * Builds the reason from the line number, the kind's name and the detail, leaving out what is
 * unset, then puts it into one of three sentences.
 */
#include "game/LevelError.h"

#include <fmt/format.h>

namespace cubefly {

namespace {

// No space between {0} and {1}: the resource part brings its own, as in " (Levels/12)", or is
// empty.
constexpr std::string_view kLevelLine = "Level {0}{1} cannot be read: {2}";
constexpr std::string_view kTotalLine = "The level count{0} cannot be read: {1}";
constexpr std::string_view kFileLine = "The level file{0} cannot be read: {1}";

}  // namespace

std::string_view LevelError::KindName(LevelErrorKind kind) {
    switch (kind) {
        case LevelErrorKind::MissingResource:
            return "missing resource";
        case LevelErrorKind::ShortHeader:
            return "short header";
        case LevelErrorKind::BadSize:
            return "bad size";
        case LevelErrorKind::BadNumber:
            return "bad number";
        case LevelErrorKind::ShortCell:
            return "short cell";
        case LevelErrorKind::TooFewCells:
            return "too few cell lines";
        case LevelErrorKind::BadTotal:
            return "bad total";
    }
    // Reached only by a value outside the enum, as each kind returns above.
    return "unknown";
}

std::string LevelError::ToLogLine() const {
    std::string what;
    if (line > 0) {
        what = fmt::format("line {}: ", line);
    }
    what += KindName(kind);
    if (!detail.empty()) {
        what += ": ";
        what += detail;
    }
    const std::string where = resource.empty() ? std::string() : fmt::format(" ({})", resource);
    // Tested before the level: an error about the total has level 0 too and would otherwise be
    // worded as a level file.
    if (total) {
        return fmt::format(kTotalLine, where, what);
    }
    if (level <= 0) {
        return fmt::format(kFileLine, where, what);
    }
    return fmt::format(kLevelLine, level, where, what);
}

}  // namespace cubefly
