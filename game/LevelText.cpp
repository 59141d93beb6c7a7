/*
 * Turns level text into cubes and back, and reads the level count. Load fetches a resource and
 * passes its text to Parse, which splits it into numbered lines, checks the header, then walks the
 * block with x outermost and z innermost, taking one line per cell. Write repeats the same walk,
 * so a cell's place in the text is its only address. A failed check returns at once with an error
 * that names the line, and no partial level is handed out. LoadTotal and ParseTotal follow the
 * same path for a single number.
 */
#include "game/LevelText.h"

#include <fmt/format.h>

#include <cassert>
#include <charconv>
#include <limits>
#include <vector>

#include "platform/Resources.h"

namespace cubefly {

namespace {

// Long offending lines are cut in messages, so one bad file cannot flood the log.
constexpr size_t kQuoteLimit = 40;

// A view into the caller's text, which must outlive it. The number is stored because dropped empty
// lines make the index in the vector differ from the line in the file.
struct TextLine {
    std::string_view text;
    int number;  // in the original text, from 1
};

// Breaks at CR, LF or CR LF; lines of length 0 are dropped, a line of blanks is kept.
std::vector<TextLine> SplitLines(std::string_view text) {
    std::vector<TextLine> lines;
    int number = 1;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\r' && c != '\n') {
            continue;
        }
        if (i > start) {
            lines.push_back({text.substr(start, i - start), number});
        }
        // Skipping the LF of a CR LF pair keeps the pair from counting as two breaks, which would
        // shift every later line number.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
        }
        ++number;
        start = i + 1;
    }
    // The last line needs no break after it; a text that ends in a break adds nothing here.
    if (start < text.size()) {
        lines.push_back({text.substr(start), number});
    }
    return lines;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (size_t i = 0; i < text.size() && i < kQuoteLimit; ++i) {
        // Unsigned, because where char is signed a byte from 0x80 up would compare below 0x20 and
        // turn into '?'.
        const auto c = static_cast<unsigned char>(text[i]);
        out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
    }
    if (text.size() > kQuoteLimit) {
        out += "...";
    }
    out += '"';
    return out;
}

// A decimal integer with an optional sign and blanks around it.
std::optional<int> ParseInt(std::string_view field, std::string& why) {
    std::string_view digits = Trim(field);
    if (digits.empty()) {
        why = "an empty field where a number belongs";
        return std::nullopt;
    }
    bool negative = false;
    // The sign is taken off by hand since from_chars accepts no '+'. The check for a leading digit
    // further down then refuses a second sign: "+-5" leaves "-5", which from_chars alone would
    // accept.
    if (digits.front() == '+' || digits.front() == '-') {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // Wider than int so that -2147483648 works: its magnitude 2147483648 does not fit an int, but
    // the negated value does.
    long long magnitude = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, magnitude);
    if (digits.empty() || digits.front() < '0' || digits.front() > '9' || ptr != end ||
        ec == std::errc::invalid_argument) {
        why = fmt::format("{} is not a decimal integer", Quote(Trim(field)));
        return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    // A number too long even for long long lands here and not in the branch above, because
    // from_chars still moves ptr past all its digits. It leaves magnitude at 0, so the error code
    // has to be tested as well as the value.
    if (ec == std::errc::result_out_of_range || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        why = fmt::format("{} is out of range", Quote(Trim(field)));
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The first `count` comma-separated fields; fewer when the line holds fewer.
std::vector<std::string_view> Fields(std::string_view line, size_t count) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (fields.size() < count) {
        const size_t comma = line.find(',', start);
        // The last field runs to the end of the line and may be empty: "1,2," gives "1", "2" and
        // "", which ParseInt then refuses. Of "1,2,3,4" with a count of 3, the part after the
        // third comma is ignored.
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(start));
            break;
        }
        fields.push_back(line.substr(start, comma - start));
        start = comma + 1;
    }
    return fields;
}

LevelError MakeError(LevelErrorKind kind, int level, int line, std::string_view resource,
                     std::string detail) {
    return LevelError{kind, level, line, std::string(resource), std::move(detail), false};
}

// A total text belongs to no level, so the level is 0 and the closing flag is true, where
// MakeError sets it to false.
LevelError MakeTotalError(LevelErrorKind kind, int line, std::string_view resource,
                          std::string detail) {
    return LevelError{kind, 0, line, std::string(resource), std::move(detail), true};
}

}  // namespace

LevelResult<LevelData> LevelText::Parse(std::string_view text, int level,
                                        std::string_view resource) {
    const std::vector<TextLine> lines = SplitLines(text);
    if (lines.empty()) {
        return MakeError(LevelErrorKind::ShortHeader, level, 1, resource,
                         "the text is empty, the header X,Y,Z is missing");
    }

    const TextLine& header = lines.front();
    const auto headerFields = Fields(header.text, 3);
    if (headerFields.size() < 3) {
        return MakeError(LevelErrorKind::ShortHeader, level, header.number, resource,
                         fmt::format("{} holds {} of the three numbers X,Y,Z", Quote(header.text),
                                     headerFields.size()));
    }
    LevelData data;
    for (int axis = 0; axis < 3; ++axis) {
        std::string why;
        const auto value = ParseInt(headerFields[axis], why);
        if (!value) {
            return MakeError(LevelErrorKind::BadNumber, level, header.number, resource, why);
        }
        if (*value < 0) {
            return MakeError(LevelErrorKind::BadSize, level, header.number, resource,
                             fmt::format("{} holds an extent below 0", Quote(header.text)));
        }
        if (*value == 0) {
            return MakeError(LevelErrorKind::BadSize, level, header.number, resource,
                             fmt::format("{} holds an extent of 0; a block needs at least one "
                                         "cell along each axis",
                                         Quote(header.text)));
        }
        // With each side held to 1 to 32 before any cell is read, the walk below visits at most 32
        // * 32 * 32 = 32768 cells.
        if (*value > LevelFormat::kMaxExtent) {
            return MakeError(LevelErrorKind::BadSize, level, header.number, resource,
                             fmt::format("{} holds an extent above {}, the largest block the "
                                         "game builds",
                                         Quote(header.text), LevelFormat::kMaxExtent));
        }
        data.size[axis] = *value;
    }

    size_t next = 1;  // index into `lines` of the next cell line
    long long cellIndex = 0;
    // Captures by reference, so the message reports the count at the moment of the call: a header
    // 1,1,3 followed by two cell lines gives 2 of 3. The line named is the last non-empty one,
    // which is the header itself when no cells follow.
    const auto tooFew = [&] {
        const TextLine& last = lines.back();
        return MakeError(LevelErrorKind::TooFewCells, level, last.number, resource,
                         fmt::format("the text ends after {} of the {} cell lines that the header "
                                     "{} announces",
                                     cellIndex, data.CellCount(), Quote(header.text)));
    };
    for (int x = 0; x < data.size.x; ++x) {
        for (int y = 0; y < data.size.y; ++y) {
            // The running index advances in the loop header, so the continue for an empty cell
            // still counts it. In a 3,3,3 block cell (1, 1, 1) has index 1 * 9 + 1 * 3 + 1 = 13.
            for (int z = 0; z < data.size.z; ++z, ++cellIndex) {
                if (next >= lines.size()) {
                    return tooFew();
                }
                const TextLine& line = lines[next++];
                // The match is exact, without trimming: "E " is taken for a cell with too few
                // angles and ends in ShortCell.
                if (line.text == LevelFormat::kEmptyCell) {
                    continue;
                }
                const auto fields = Fields(line.text, 3);
                if (fields.size() < 3) {
                    return MakeError(LevelErrorKind::ShortCell, level, line.number, resource,
                                     fmt::format("{} holds {} of the three angles a,b,c (or E "
                                                 "for an empty cell)",
                                                 Quote(line.text), fields.size()));
                }
                LevelCube cube;
                cube.cell = {x, y, z};
                cube.line = line.number;
                for (int axis = 0; axis < 3; ++axis) {
                    std::string why;
                    const auto value = ParseInt(fields[axis], why);
                    if (!value) {
                        return MakeError(LevelErrorKind::BadNumber, level, line.number, resource,
                                         fmt::format("{} in cell line {}", why, Quote(line.text)));
                    }
                    // All three angles must be in place before the exchange, which swaps two of
                    // them.
                    cube.angles[axis] = *value;
                }
                // Exchange positions are small, so a count past int range never matches.
                if (cellIndex <= std::numeric_limits<int>::max()) {
                    LevelFormat::ExchangeAngles(level, static_cast<int>(cellIndex), cube.angles);
                }
                data.cubes.push_back(cube);
            }
        }
    }
    // Lines left over after the last cell are not looked at.
    return data;
}

// Steps through the cubes in time with the cells and never searches: a cube is written when the
// walk reaches its cell. For size 1,1,2 and one cube at (0, 0, 1) with angles 0,90,0 the lines are
// "1,1,2", "E" and "0,90,0".
std::string LevelText::Write(const LevelData& data, int level) {
    std::string text = fmt::format("{},{},{}\n", data.size.x, data.size.y, data.size.z);
    size_t next = 0;
    int cellIndex = 0;
    for (int x = 0; x < data.size.x; ++x) {
        for (int y = 0; y < data.size.y; ++y) {
            for (int z = 0; z < data.size.z; ++z, ++cellIndex) {
                if (next < data.cubes.size() && data.cubes[next].cell == glm::ivec3(x, y, z)) {
                    // A copy, so the exchange changes the written text and not the caller's level.
                    glm::ivec3 angles = data.cubes[next++].angles;
                    LevelFormat::ExchangeAngles(level, cellIndex, angles);
                    text += fmt::format("{},{},{}\n", angles.x, angles.y, angles.z);
                } else {
                    text += LevelFormat::kEmptyCell;
                    text += '\n';
                }
            }
        }
    }
    // A cube whose cell has already gone by never matches, so it and those behind it would come
    // out as empty cells. The assert reports this only in builds that keep asserts.
    assert(next == data.cubes.size() && "cubes out of creation order or outside the block");
    return text;
}

LevelResult<int> LevelText::ParseTotal(std::string_view text, std::string_view resource) {
    const std::vector<TextLine> lines = SplitLines(text);
    if (lines.empty()) {
        return MakeTotalError(LevelErrorKind::BadTotal, 1, resource,
                              "the text is empty, the number of levels is missing");
    }
    const TextLine& line = lines.front();
    std::string why;
    // The first non-empty line has to be the number and nothing else: "12,3" is refused, while
    // lines after it are ignored.
    const auto total = ParseInt(line.text, why);
    if (!total) {
        return MakeTotalError(LevelErrorKind::BadTotal, line.number, resource, why);
    }
    if (*total < 0) {
        return MakeTotalError(LevelErrorKind::BadTotal, line.number, resource,
                              fmt::format("{} is below 0", Quote(line.text)));
    }
    if (*total > LevelFormat::kMaxTotal) {
        return MakeTotalError(LevelErrorKind::BadTotal, line.number, resource,
                              fmt::format("{} is above {}, the most levels a set may hold",
                                          Quote(line.text), LevelFormat::kMaxTotal));
    }
    return *total;
}

LevelResult<LevelData> LevelText::Load(const Resources& resources, int level,
                                       std::string_view folder) {
    const std::string path = LevelFormat::LevelPath(level, folder);
    const auto text = resources.ReadText(path);
    if (!text) {
        return MakeError(LevelErrorKind::MissingResource, level, 0, path, {});
    }
    // The text and path live until Parse returns, and that is long enough: the result holds
    // numbers or strings of its own, no views.
    return Parse(*text, level, path);
}

LevelResult<int> LevelText::LoadTotal(const Resources& resources, std::string_view folder) {
    const std::string path = LevelFormat::TotalPath(folder);
    const auto text = resources.ReadText(path);
    if (!text) {
        return MakeTotalError(LevelErrorKind::MissingResource, 0, path, {});
    }
    return ParseTotal(*text, path);
}

}  // namespace cubefly
