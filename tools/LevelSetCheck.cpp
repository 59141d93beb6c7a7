/*
 * Reads a level folder and gathers every fault it finds instead of stopping at the first. Run
 * lists the numbered files, compares them with the total, then loads and analyses the levels in
 * ascending order, remembering a key for each so that later repeats can be told. Faults of one
 * level stay in its LevelCheck and faults of the folder in the result, and FaultCount adds the
 * two. Print only formats what Run has stored.
 */
#include "tools/LevelSetCheck.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <unordered_map>

#include "game/LevelText.h"
#include "platform/Resources.h"
#include "tools/LevelAnalysis.h"
#include "tools/LevelGenerator.h"
#include "tools/LevelSymmetry.h"
#include "tools/LevelWords.h"

namespace cubefly {

namespace {

// Level files are named by their number alone: "1", "2", ... (no leading zero).
std::set<int> LevelFiles(const std::filesystem::path& folder) {
    // An ordered set, so Run can take the smallest and largest numbers from its ends. A folder
    // that cannot be opened yields an empty set, because the iterator reports through the error
    // code.
    std::set<int> numbers;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // At most nine digits are let through, so the largest value, 999999999, still fits the int
        // that std::stoi returns.
        if (name.empty() || name.size() > 9 || name.front() == '0' ||
            !std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            continue;
        }
        if (entry.is_regular_file(error)) {
            numbers.insert(std::stoi(name));
        }
    }
    return numbers;
}

void CheckTutorial(const LevelAnalysis& analysis, LevelCheck& check) {
    // The order names cubes 0 to 3, so with another count the check ends here, before those
    // indices are used.
    if (analysis.CubeCount() != 4) {
        check.faults.push_back(
            fmt::format("tutorial: level 1 holds {} cubes; the tutorial needs exactly 4",
                        analysis.CubeCount()));
        return;
    }
    const auto& order = LevelGenerator::kTutorialOrder;
    const auto blocked = analysis.FirstBlockedInOrder(order);
    if (!blocked) {
        return;
    }
    // The result of FirstBlockedInOrder is a position in the order, not a cube. Position 2 means
    // cube 3, with cubes 0 and 2 already gone.
    const int cube = order[*blocked];
    std::vector<int> gone(order, order + *blocked);
    std::string by;
    // Names the first blocker that has not left yet; cubes earlier in the order no longer stand in
    // the way.
    for (int blocker : analysis.Blockers()[static_cast<size_t>(cube)]) {
        if (std::find(gone.begin(), gone.end(), blocker) == gone.end()) {
            by = fmt::format(" (by cube {})", blocker);
            break;
        }
    }
    // The message spells the order out, so it has to change together with kTutorialOrder.
    check.faults.push_back(fmt::format(
        "tutorial: cube {} is still blocked{} when its turn comes in the order 0, 2, 3, 1", cube,
        by));
}

}  // namespace

size_t LevelSetCheckResult::FaultCount() const {
    size_t count = faults.size();
    for (const auto& level : levels) {
        count += level.faults.size();
    }
    return count;
}

LevelSetCheckResult LevelSetCheck::Run(const std::filesystem::path& folder) {
    LevelSetCheckResult result;
    const Resources resources(folder);
    const std::set<int> files = LevelFiles(folder);

    const auto total = LevelText::LoadTotal(resources, "");
    int last = files.empty() ? 0 : *files.rbegin();
    if (total) {
        result.total = total.Value();
        // The numbers are distinct and start at 1 or above, so a count equal to the total and a
        // largest number equal to it together prove that there are no gaps. Files 1, 2 and 4 with
        // a total of 3 pass the count but fail on the 4.
        const bool matches = static_cast<int>(files.size()) == result.total &&
                             (files.empty() || last == result.total);
        if (!matches) {
            result.faults.push_back(fmt::format(
                "wrong total: \"total\" says {}, but the folder holds {} level files{}",
                result.total, files.size(),
                files.empty() ? std::string()
                              : fmt::format(" (numbers {} to {})", *files.begin(), last)));
        }
        // Stretches the loop to the total, so that listed levels without a file are reported: a
        // total of 5 with files 1 to 3 still visits 4 and 5.
        last = std::max(last, result.total);
    } else {
        // The total stays at -1 here, so no level counts as listed below and only numbers with a
        // file are checked.
        result.faults.push_back("wrong total: " + total.Error().ToLogLine());
    }

    // Maps a level's rotation-independent key to the first level that had it.
    std::unordered_map<std::string, int> seen;
    for (int level = 1; level <= last; ++level) {
        LevelCheck check;
        check.level = level;
        const bool listed = result.total >= 0 && level <= result.total;
        if (!listed && !files.contains(level)) {
            continue;  // a gap beyond "total", already told by the total's fault
        }
        const auto read = LevelText::Load(resources, level, "");
        if (!read) {
            const bool missing = read.Error().kind == LevelErrorKind::MissingResource;
            check.faults.push_back((missing ? "missing level: " : "format error: ") +
                                   read.Error().ToLogLine());
            // Kept with read still false, which makes Print show dashes and LevelReport::Table
            // pass over it.
            result.levels.push_back(std::move(check));
            continue;
        }
        const LevelData& data = read.Value();
        const LevelAnalysis analysis = LevelAnalysis::Of(data);
        check.read = true;
        check.size = data.size;
        check.cubes = analysis.CubeCount();
        check.freeAtStart = analysis.FreeAtStart();
        check.longestChain = analysis.LongestChain();
        // The checks from here on do not exclude one another, so one level can collect several
        // faults.
        if (check.cubes == 0) {
            check.faults.push_back("no cubes: a level without cubes can never be won");
        }
        for (int cube : analysis.OffAxis()) {
            const auto& c = data.cubes[static_cast<size_t>(cube)];
            check.faults.push_back(fmt::format(
                "off-axis arrow: cube {} (line {}) has angles {},{},{}, which do not point along "
                "a grid axis",
                cube, c.line, c.angles.x, c.angles.y, c.angles.z));
        }
        if (!analysis.IsSolvable()) {
            check.faults.push_back("unsolvable: " + LevelWords::Cycle(analysis.Cycle()));
        }
        if (level == 1) {
            CheckTutorial(analysis, check);
        }
        if (check.cubes > 0) {
            // emplace leaves an existing entry alone, so a third copy is also reported against the
            // first level, not the second.
            const auto [it, fresh] =
                seen.emplace(LevelSymmetry::CanonicalKey(data, analysis.Directions()), level);
            if (!fresh) {
                check.faults.push_back(fmt::format(
                    "duplicate: the same as level {} up to a rotation of the block", it->second));
            }
        }
        result.levels.push_back(std::move(check));
    }
    return result;
}

void LevelSetCheck::Print(const LevelSetCheckResult& result, std::ostream& out, bool faultsOnly) {
    out << fmt::format("{:>5}  {:<8} {:>5} {:>5} {:>5}  {}\n", "level", "size", "cubes", "free",
                       "chain", "result");
    for (const auto& check : result.levels) {
        if (faultsOnly && check.faults.empty()) {
            continue;
        }
        const std::string verdict = check.faults.empty() ? "ok" : "FAULT";
        // Both row formats share the header's column widths and must change with them.
        if (check.read) {
            out << fmt::format("{:>5}  {:<8} {:>5} {:>5} {:>5}  {}\n", check.level,
                               LevelWords::Size(check.size), check.cubes, check.freeAtStart,
                               check.longestChain, verdict);
        } else {
            out << fmt::format("{:>5}  {:<8} {:>5} {:>5} {:>5}  {}\n", check.level, "-", "-", "-",
                               "-", verdict);
        }
        for (const auto& fault : check.faults) {
            out << "       " << fault << '\n';
        }
    }
    for (const auto& fault : result.faults) {
        out << fault << '\n';
    }
    const size_t faults = result.FaultCount();
    // Counts the levels left out by faultsOnly too, since the totals come from the result and not
    // from the rows printed.
    out << fmt::format("{} levels checked, {} {}\n", result.levels.size(), faults,
                       faults == 1 ? "fault" : "faults");
}

}  // namespace cubefly
