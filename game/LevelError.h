// Why a level resource could not be read: which level, which line of its
// text, and what is wrong there. Callers log it with ToLogLine().
#pragma once

#include <string>
#include <string_view>

namespace cubefly {

enum class LevelErrorKind {
    MissingResource,  // the resource does not exist
    ShortHeader,      // the header holds fewer than three numbers (or there is none)
    BadSize,          // a header extent of 0 or less, or above LevelFormat::kMaxExtent
    BadNumber,        // a number that does not parse
    ShortCell,        // a cell line with fewer than three angles
    TooFewCells,      // the text ends before the last cell the header announces
    BadTotal,         // "total" does not hold one level count from 0 to LevelFormat::kMaxTotal
};

struct LevelError {
    LevelErrorKind kind = LevelErrorKind::MissingResource;
    int level = 0;         // level number; 0 for "total" and for a text read without one
    int line = 0;          // line in the original text, from 1; 0 when no line applies
    std::string resource;  // resource path, when known ("Levels/12")
    std::string detail;    // what is wrong, in words, with the offending text
    bool total = false;    // the error is about "total", the level count

    // A short stable name of the kind ("short header", "bad number", ...).
    static std::string_view KindName(LevelErrorKind kind);

    // One line for the error log, for example
    // `Level 12 (Levels/12) cannot be read: line 5: bad number: "9x" is not an integer`;
    // "The level count (...)" for "total", "The level file (...)" for a level
    // text without a number.
    std::string ToLogLine() const;
};

}  // namespace cubefly
