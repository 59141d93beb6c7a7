/*
 * Runs one tool command from its argument list and turns the outcome into an exit status. Run
 * picks the command and builds Arguments with the flags and options that command accepts. Solve
 * and show load a single file through ReadLevelFile, validate and report check a whole folder
 * through LevelSetCheck, and generate writes a new set. A wrong command line is thrown as
 * UsageError from wherever it is noticed and caught in Run, which prints the usage text; a fault
 * in a level or file is printed by the command itself and comes back as kFault.
 */
#include "tools/LevelTool.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>

#include "game/LevelFormat.h"
#include "game/LevelText.h"
#include "platform/Resources.h"
#include "tools/Arrow.h"
#include "tools/DifficultyCurve.h"
#include "tools/LevelAnalysis.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelPrinter.h"
#include "tools/LevelReport.h"
#include "tools/LevelSetCheck.h"
#include "tools/LevelWords.h"

namespace cubefly {

namespace {

namespace fs = std::filesystem;

// The ceiling for both --level and --count. Generate relies on it having fewer than ten digits
// when it sorts out old file names.
constexpr int kMaxCount = 100000;

// Thrown for a wrong command line. Unlike a kFault return, it makes Run print the usage text and
// return kUsage.
class UsageError {
public:
    explicit UsageError(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// The arguments of one command: positionals, flags and options with a value.
class Arguments {
public:
    // Sorts args by the names the command accepts. Only a leading "--" marks an option, so "-x"
    // counts as a positional. An unknown name throws, so a mistyped flag stops the command before
    // it does any work.
    Arguments(std::span<const std::string> args, std::initializer_list<std::string_view> flags,
              std::initializer_list<std::string_view> options) {
        for (size_t i = 0; i < args.size(); ++i) {
            const std::string& arg = args[i];
            if (arg.rfind("--", 0) != 0) {
                positionals_.push_back(arg);
                continue;
            }
            const std::string_view name(arg);
            if (std::find(flags.begin(), flags.end(), name) != flags.end()) {
                // A flag is stored with an empty value, so Has answers for flags and options
                // alike. When a name is repeated, the last value stays.
                values_[arg] = "";
            } else if (std::find(options.begin(), options.end(), name) != options.end()) {
                if (i + 1 >= args.size()) {
                    throw UsageError(fmt::format("{} needs a value", arg));
                }
                // The increment steps over the value, so the loop doesn't read it as an argument
                // of its own. It is taken as it is, even when it starts with "--".
                values_[arg] = args[++i];
            } else {
                throw UsageError(fmt::format("unknown option {}", arg));
            }
        }
    }

    const std::vector<std::string>& Positionals() const { return positionals_; }
    bool Has(const std::string& name) const { return values_.contains(name); }
    std::optional<std::string> Value(const std::string& name) const {
        const auto it = values_.find(name);
        return it == values_.end() ? std::nullopt : std::optional(it->second);
    }
    void AtMostPositionals(size_t count, std::string_view command) const {
        if (positionals_.size() > count) {
            // positionals_[count] is the first one too many: with a count of 1 and the arguments a
            // and b, the message names b.
            throw UsageError(fmt::format("{} takes {} argument{}, not \"{}\"", command,
                                         count == 0 ? "no" : std::to_string(count),
                                         count == 1 ? "" : "s", positionals_[count]));
        }
    }

private:
    std::vector<std::string> positionals_;
    std::map<std::string, std::string> values_;
};

// Parses the whole text as a T from lo to hi, both included, or throws UsageError. from_chars
// stops at the first character it can't use, so the pointer check is what refuses "12x". It takes
// no leading space or plus sign and reports overflow through ec.
template <typename T>
T Number(const std::string& text, std::string_view option, T lo, T hi) {
    T value{};
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size() || value < lo || value > hi) {
        throw UsageError(
            fmt::format("{} wants a whole number from {} to {}, not \"{}\"", option, lo, hi, text));
    }
    return value;
}

// Any file by its path, read as the game reads its resources.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
    // A bare name such as "57" has an empty parent path, so the current folder stands in for it.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    return Resources(folder).ReadText(path.filename().string());
}

bool WriteWholeFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Closing flushes the buffer, so a failure that shows only then, such as a full disk, is in
    // the stream state before it is tested. A failed open shows there too.
    out.close();
    return static_cast<bool>(out);
}

// Accepts digits with no leading zero, so each level has one spelling: "57" passes, while "057",
// "0" and "total" don't. Length is not limited here, so callers check it before std::stoi.
bool IsLevelFileName(const std::string& name) {
    return !name.empty() && name.front() != '0' &&
           std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Summary(const LevelData& data, const LevelAnalysis& analysis) {
    return fmt::format("block {}, {} cubes, {} free at the start, longest chain {}, {}",
                       LevelWords::Size(data.size), analysis.CubeCount(), analysis.FreeAtStart(),
                       analysis.LongestChain(), analysis.IsSolvable() ? "solvable" : "UNSOLVABLE");
}

// A level file named FILE: its level number comes from --level, else from a
// name that is a number ("Levels/57"), else it is read without the exchange.
// Reading it prints how it was read and what the solver makes of it.
struct LevelFile {
    LevelData data;
    // 0 stands for no known number; real levels start at 1.
    int level = 0;
    LevelAnalysis analysis;
};

// The shared first step of solve and show. An empty result means the reason is already on err, so
// the caller just returns kFault; a wrong argument throws instead.
std::optional<LevelFile> ReadLevelFile(const Arguments& args, std::string_view command,
                                       std::ostream& out, std::ostream& err) {
    if (args.Positionals().size() != 1) {
        throw UsageError(fmt::format("{} needs one level file", command));
    }
    const fs::path path = args.Positionals().front();
    int level = 0;
    // --level wins over the file name. Only names of up to eight digits are converted, which an
    // int can hold; a longer one leaves level at 0.
    if (const auto given = args.Value("--level")) {
        level = Number<int>(*given, "--level", 1, kMaxCount);
    } else if (IsLevelFileName(path.filename().string()) && path.filename().string().size() < 9) {
        level = std::stoi(path.filename().string());
    }
    const auto text = ReadWholeFile(path);
    if (!text) {
        err << LevelError{LevelErrorKind::MissingResource, level, 0, path.string(), {}, false}
                   .ToLogLine()
            << '\n';
        return std::nullopt;
    }
    auto read = LevelText::Parse(*text, level, path.string());
    if (!read) {
        err << read.Error().ToLogLine() << '\n';
        return std::nullopt;
    }
    if (level == 0) {
        out << fmt::format(
            "{}: read as written (no level number; give --level N for a level "
            "from {} on, whose angles are exchanged)\n",
            path.string(), LevelFormat::kExchangeFromLevel);
    } else {
        out << fmt::format("{}: read as level {}{}\n", path.string(), level,
                           LevelFormat::UsesExchange(level) ? ", angle exchange undone" : "");
    }
    LevelAnalysis analysis = LevelAnalysis::Of(read.Value());
    // The summary needs the level data in place, so read is moved from only after this.
    out << Summary(read.Value(), analysis) << '\n';
    return LevelFile{std::move(read.Value()), level, std::move(analysis)};
}

// Picks the folder for validate and report: the named one, which must exist, or else the level
// folder under the root that Resources finds.
fs::path LevelFolder(const Arguments& args) {
    if (!args.Positionals().empty()) {
        const fs::path folder = args.Positionals().front();
        std::error_code error;
        if (!fs::is_directory(folder, error)) {
            throw UsageError(fmt::format("\"{}\" is not a folder", folder.string()));
        }
        return folder;
    }
    const auto root = Resources::FindDefaultRoot();
    if (!root) {
        throw UsageError("no level folder next to the tool; name one, e.g. Levels");
    }
    return *root / std::string(LevelFormat::kFolder);
}

int Validate(const Arguments& args, std::ostream& out) {
    args.AtMostPositionals(1, "validate");
    const fs::path folder = LevelFolder(args);
    const auto result = LevelSetCheck::Run(folder);
    out << "Levels in " << folder.string() << '\n';
    // --quiet affects only the printing; the check has already covered the folder, so the status
    // is the same either way.
    LevelSetCheck::Print(result, out, args.Has("--quiet"));
    return result.IsOk() ? LevelTool::kOk : LevelTool::kFault;
}

// Returns kFault both for a file that can't be read and for a level with no clearing order.
// Off-axis cubes are noted but don't change the status by themselves.
int Solve(const Arguments& args, std::ostream& out, std::ostream& err) {
    const auto file = ReadLevelFile(args, "solve", out, err);
    if (!file) {
        return LevelTool::kFault;
    }
    const LevelAnalysis& analysis = file->analysis;
    for (int cube : analysis.OffAxis()) {
        out << fmt::format("cube {} points off the grid axes; its ray is not followed\n", cube);
    }
    if (!analysis.IsSolvable()) {
        out << "no clearing order exists: " << LevelWords::Cycle(analysis.Cycle()) << '\n';
        for (int cube : analysis.Cycle()) {
            // A cube number indexes both the level's cubes and the analysis's directions, so the
            // two lists must keep the same order.
            const auto& c = file->data.cubes[static_cast<size_t>(cube)];
            out << fmt::format("  cube {} at {},{},{} (line {}) points {}\n", cube, c.cell.x,
                               c.cell.y, c.cell.z, c.line,
                               Arrow::Name(analysis.Directions()[static_cast<size_t>(cube)]));
        }
        return LevelTool::kFault;
    }
    out << "clearing order (cube indices in creation order):\n"
        << LevelWords::Indices(analysis.Order()) << '\n';
    return LevelTool::kOk;
}

// Unlike solve, this returns kOk for an unsolvable level, as long as the file could be read.
int Show(const Arguments& args, std::ostream& out, std::ostream& err) {
    const auto file = ReadLevelFile(args, "show", out, err);
    if (!file) {
        return LevelTool::kFault;
    }
    LevelPrinter::Print(file->data, file->analysis, {args.Has("--ascii"), args.Has("--numbers")},
                        out);
    return LevelTool::kOk;
}

// Settles the options first, then looks at the folder, then writes, so a bad option or a refused
// overwrite leaves existing level files untouched.
int Generate(const Arguments& args, std::ostream& out, std::ostream& err) {
    args.AtMostPositionals(0, "generate");
    const uint64_t seed = args.Value("--seed")
                              ? Number<uint64_t>(*args.Value("--seed"), "--seed", 0, UINT64_MAX)
                              : LevelGenerator::kDefaultSeed;
    const int count =
        args.Value("--count") ? Number<int>(*args.Value("--count"), "--count", 1, kMaxCount) : 200;
    std::string curveError;
    const std::string curveSpec =
        args.Value("--curve").value_or(std::string(DifficultyCurve::kDefault));
    const auto curve = DifficultyCurve::Parse(curveSpec, curveError);
    if (!curve) {
        throw UsageError("--curve: " + curveError);
    }
    const fs::path folder = args.Value("--out").value_or(std::string(LevelFormat::kFolder));

    std::error_code error;
    fs::create_directories(folder, error);
    // Whether the folder was just made or was there before makes no difference; only its absence
    // now is a fault.
    if (!fs::is_directory(folder, error)) {
        err << fmt::format("cannot make the folder \"{}\"\n", folder.string());
        return LevelTool::kFault;
    }
    // A level set is replaced only on request; then old level files beyond
    // the new count go too, so "total" matches the folder.
    std::vector<fs::path> stale;
    bool holdsSet = false;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name == LevelFormat::kTotalName || IsLevelFileName(name)) {
            holdsSet = true;
            // The length test comes first because std::stoi throws on a number beyond int, and ten
            // digits without a leading zero exceed any allowed count anyway. With a count of 200,
            // "201" is stale, while "200" is simply overwritten.
            if (IsLevelFileName(name) && (name.size() > 9 || std::stoi(name) > count)) {
                stale.push_back(entry.path());
            }
        }
    }
    if (holdsSet && !args.Has("--force")) {
        err << fmt::format("\"{}\" already holds a level set; add --force to replace it\n",
                           folder.string());
        return LevelTool::kFault;
    }

    const LevelGenerator generator(seed, *curve);
    const auto levels = generator.GenerateSet(count);
    for (const auto& level : levels) {
        const fs::path path = folder / std::to_string(level.level);
        if (!WriteWholeFile(path, LevelText::Write(level.data, level.level))) {
            err << fmt::format("cannot write \"{}\"\n", path.string());
            return LevelTool::kFault;
        }
        if (!args.Has("--quiet")) {
            out << fmt::format(
                "{:>5}  {:<12} {:<8} {:>4} cubes {:>4} free  chain {:>3}  "
                "difficulty {:.2f}\n",
                level.level, level.family, LevelWords::Size(level.data.size),
                level.data.cubes.size(), level.freeAtStart, level.longestChain, level.difficulty);
        }
    }
    // Written after the levels, so when a level can't be written the command ends with total as it
    // was.
    if (!WriteWholeFile(folder / std::string(LevelFormat::kTotalName),
                        fmt::format("{}\n", count))) {
        err << fmt::format("cannot write \"{}\"\n", (folder / "total").string());
        return LevelTool::kFault;
    }
    // Old files go last, once the new set is complete; a failed write returns earlier and leaves
    // them in place.
    for (const auto& path : stale) {
        fs::remove(path, error);
    }
    out << fmt::format("wrote {} levels and total to {} (seed {}, curve {})\n", count,
                       folder.string(), seed, curve->ToString());
    return LevelTool::kOk;
}

// Faults don't stop the report: the table is still printed or written, but the status is kFault.
// The warning goes to err, so out carries just the table when it is redirected.
int Report(const Arguments& args, std::ostream& out, std::ostream& err) {
    args.AtMostPositionals(1, "report");
    const fs::path folder = LevelFolder(args);
    const auto result = LevelSetCheck::Run(folder);
    if (!result.IsOk()) {
        err << fmt::format("{} holds {} faults; run validate to see them\n", folder.string(),
                           result.FaultCount());
    }
    const std::string table = LevelReport::Table(result);
    const auto target = args.Value("--update");
    if (!target) {
        out << table;
        return result.IsOk() ? LevelTool::kOk : LevelTool::kFault;
    }
    const auto document = ReadWholeFile(*target);
    if (!document) {
        err << fmt::format("cannot read \"{}\"\n", *target);
        return LevelTool::kFault;
    }
    // This works on the text in memory, so a document without the markers is left unchanged on
    // disk.
    const auto updated = LevelReport::Replace(*document, table);
    if (!updated) {
        err << fmt::format("\"{}\" lacks the markers {} and {}\n", *target, LevelReport::kBegin,
                           LevelReport::kEnd);
        return LevelTool::kFault;
    }
    if (!WriteWholeFile(*target, *updated)) {
        err << fmt::format("cannot write \"{}\"\n", *target);
        return LevelTool::kFault;
    }
    out << fmt::format("updated the report in {}\n", *target);
    return result.IsOk() ? LevelTool::kOk : LevelTool::kFault;
}

}  // namespace

std::string LevelTool::Usage() {
    // The three values at the end fill the {} places by position, so a new place in the text needs
    // its value at the matching spot.
    return fmt::format(
        "usage: cubefly-levels COMMAND ...\n"
        "\n"
        "  validate [DIR] [--quiet]\n"
        "      Checks every level of a level folder (default: the Levels folder shipped with\n"
        "      the game): format, solvability, the tutorial's order, repeats, \"total\".\n"
        "      One row per level; --quiet shows only faulty levels. Exit status 1 on any fault.\n"
        "  solve FILE [--level N]\n"
        "      Prints an order of cube indices (creation order) that clears the level, or the\n"
        "      cycle of cubes that block each other. Exit status 1 when unsolvable.\n"
        "  show FILE [--level N] [--ascii] [--numbers]\n"
        "      Draws the level one layer at a time; --numbers adds each cube's index.\n"
        "  generate [--seed S] [--curve SPEC] [--count N] [--out DIR] [--force] [--quiet]\n"
        "      Writes levels 1 to N (default 200) and total into DIR (default Levels). The same\n"
        "      seed (default {}) and curve give the same files. SPEC is a list of points\n"
        "      level:difficulty, difficulty from 0 to 1 (default \"{}\").\n"
        "      An existing set is replaced only with --force.\n"
        "  report [DIR] [--update FILE]\n"
        "      Prints the summary table per band of ten levels; --update rewrites it between\n"
        "      the report markers of FILE (Levels/README.md).\n"
        "\n"
        "The level number of FILE decides the angle exchange (levels from {} on): it is the\n"
        "file's name when that is a number, as in Levels/57, or --level N.\n",
        LevelGenerator::kDefaultSeed, DifficultyCurve::kDefault, LevelFormat::kExchangeFromLevel);
}

int LevelTool::Run(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        // A missing command is a mistake, so the text goes to err with kUsage; asking for help
        // sends the same text to out with kOk.
        err << Usage();
        return kUsage;
    }
    const std::string& command = args.front();
    // Needs the check for empty args above; with a command alone it gives an empty span.
    const auto rest = args.subspan(1);
    try {
        if (command == "help" || command == "--help" || command == "-h") {
            out << Usage();
            return kOk;
        }
        if (command == "validate") {
            // Arguments is built inside the try because its constructor throws too. The first list
            // names flags, the second options that take a value.
            return Validate(Arguments(rest, {"--quiet"}, {}), out);
        }
        if (command == "solve") {
            return Solve(Arguments(rest, {}, {"--level"}), out, err);
        }
        if (command == "show") {
            return Show(Arguments(rest, {"--ascii", "--numbers"}, {"--level"}), out, err);
        }
        if (command == "generate") {
            return Generate(
                Arguments(rest, {"--force", "--quiet"}, {"--seed", "--curve", "--count", "--out"}),
                out, err);
        }
        if (command == "report") {
            return Report(Arguments(rest, {}, {"--update"}), out, err);
        }
        throw UsageError(fmt::format("unknown command \"{}\"", command));
    } catch (const UsageError& error) {
        err << "cubefly-levels: " << error.Text() << "\n\n" << Usage();
        return kUsage;
    }
}

}  // namespace cubefly
