/*
 * Condenses the checked levels into one table row per band and splices such a table into a
 * document. Table works in a single pass and expects the levels in ascending order, as
 * LevelSetCheck::Run delivers them. Replace keeps both markers, so its result can be fed through
 * it again.
 */
#include "tools/LevelReport.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace cubefly {

namespace {

// Levels count from 1, so (level - 1) / kBand puts 1 to 10 in band 0 and 11 to 20 in band 1.
constexpr int kBand = 10;

std::string Block(const glm::ivec3& size) {
    return fmt::format("{}×{}×{}", size.x, size.y, size.z);
}

long long Volume(const glm::ivec3& size) {
    return static_cast<long long>(size.x) * size.y * size.z;
}

// "4–20 (9.1)"
std::string Spread(const std::vector<double>& values, int decimals, std::string_view unit) {
    // The list must not be empty: both iterators are dereferenced and the mean divides by its
    // size. Table meets this, since a band holds at least the level that opens it.
    const auto [lo, hi] = std::minmax_element(values.begin(), values.end());
    double sum = 0;
    for (double v : values) {
        sum += v;
    }
    const double mean = sum / static_cast<double>(values.size());
    return fmt::format("{:.0f}{}–{:.0f}{} ({:.{}f}{})", *lo, unit, *hi, unit, mean, decimals, unit);
}

}  // namespace

std::string LevelReport::Table(const LevelSetCheckResult& result) {
    std::string table =
        "| Levels | Blocks (smallest – largest) | Cubes | Free at the start | Longest chain |\n"
        "|---|---|---|---|---|\n";
    std::vector<const LevelCheck*> read;
    // Unread levels have no figures, and a level with no cubes would divide by zero in the free
    // share.
    for (const auto& check : result.levels) {
        if (check.read && check.cubes > 0) {
            read.push_back(&check);
        }
    }
    for (size_t first = 0; first < read.size();) {
        const int band = (read[first]->level - 1) / kBand;
        size_t end = first;
        while (end < read.size() && (read[end]->level - 1) / kBand == band) {
            ++end;
        }
        std::vector<double> cubes;
        std::vector<double> free;
        std::vector<double> chains;
        const LevelCheck* smallest = read[first];
        const LevelCheck* largest = read[first];
        for (size_t i = first; i < end; ++i) {
            const LevelCheck& c = *read[i];
            cubes.push_back(c.cubes);
            free.push_back(100.0 * c.freeAtStart / c.cubes);
            chains.push_back(c.longestChain);
            // Strict comparisons let the earliest level win when volumes are equal.
            if (Volume(c.size) < Volume(smallest->size)) {
                smallest = &c;
            }
            if (Volume(c.size) > Volume(largest->size)) {
                largest = &c;
            }
        }
        // The row is labelled with the first and last levels present, so a band whose level 1
        // could not be read starts at 2.
        table += fmt::format("| {}–{} | {} – {} | {} | {} | {} |\n", read[first]->level,
                             read[end - 1]->level, Block(smallest->size), Block(largest->size),
                             Spread(cubes, 1, ""), Spread(free, 0, "%"), Spread(chains, 1, ""));
        first = end;
    }
    table +=
        "\nEach cell: smallest–largest (mean) over the band. Blocks are the bounding boxes "
        "X×Y×Z, smallest and largest by volume.\n";
    return table;
}

std::optional<std::string> LevelReport::Replace(std::string_view document, std::string_view table) {
    const size_t begin = document.find(kBegin);
    const size_t end = document.find(kEnd);
    // An end marker ahead of the begin marker also counts as not found, because the first
    // occurrence of each is taken.
    if (begin == std::string_view::npos || end == std::string_view::npos || end < begin) {
        return std::nullopt;
    }
    std::string out(document.substr(0, begin + kBegin.size()));
    out += '\n';
    out += table;
    out += document.substr(end);
    return out;
}

}  // namespace cubefly
