/*
 * Renders a level as text, top layer first and the highest z row first, so that the page matches
 * the view from above. A grid turns each cell index into a cube index, and that index then picks
 * the cube's direction from the analysis. The analysis must therefore come from the same level,
 * with its cubes in the same order.
 */
#include "tools/LevelPrinter.h"

#include <fmt/format.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tools/Arrow.h"

namespace cubefly {

void LevelPrinter::Print(const LevelData& level, const LevelAnalysis& analysis,
                         const Options& options, std::ostream& out) {
    // A negative direction has no arrow, so it prints as a question mark and never reaches
    // Arrow::Glyph.
    const auto glyph = [&](int direction) {
        return direction < 0 ? std::string_view("?") : Arrow::Glyph(direction, options.ascii);
    };
    out << "Seen from above: x to the right, +z up the page. Arrows: " << glyph(Arrow::PlusX)
        << " +x  " << glyph(Arrow::MinusX) << " -x  " << glyph(Arrow::PlusZ) << " +z  "
        << glyph(Arrow::MinusZ) << " -z  " << glyph(Arrow::PlusY) << " up (+y)  "
        << glyph(Arrow::MinusY) << " down (-y)  " << (options.ascii ? "." : "·") << " empty\n";

    std::vector<int> grid(static_cast<size_t>(level.CellCount()), -1);
    for (size_t i = 0; i < level.cubes.size(); ++i) {
        grid[static_cast<size_t>(level.CellIndex(level.cubes[i].cell))] = static_cast<int>(i);
    }
    // The highest index sets the width: 12 cubes end at index 11, so 2 digits. Taking at least 1
    // before subtracting keeps an empty level from wrapping the unsigned size.
    const int digits =
        static_cast<int>(std::to_string(std::max<size_t>(1, level.cubes.size()) - 1).size());
    const int width = options.numbers ? digits + 2 : 2;
    const std::string_view empty = options.ascii ? "." : "·";

    for (int y = level.size.y - 1; y >= 0; --y) {
        out << fmt::format("\nlayer y={}{}\n", y,
                           y == level.size.y - 1 ? " (top)" : (y == 0 ? " (bottom)" : ""));
        out << "      ";
        for (int x = 0; x < level.size.x; ++x) {
            out << fmt::format("{:>{}}", fmt::format("x{}", x), width + 1);
        }
        out << '\n';
        for (int z = level.size.z - 1; z >= 0; --z) {
            out << fmt::format("  z{:<3}", z);
            for (int x = 0; x < level.size.x; ++x) {
                const int cube = grid[static_cast<size_t>(level.CellIndex({x, y, z}))];
                // Glyphs may be several bytes wide, so pad by hand.
                std::string cell =
                    cube < 0 ? std::string(empty)
                             : std::string(glyph(analysis.Directions()[static_cast<size_t>(cube)]));
                // Counts terminal columns, not bytes. With 12 numbered cubes a column is 5 wide,
                // so cube 7 shows 2 characters after 3 blanks.
                int shown = 1;
                if (options.numbers && cube >= 0) {
                    const std::string index = std::to_string(cube);
                    cell += index;
                    shown += static_cast<int>(index.size());
                }
                out << std::string(static_cast<size_t>(width + 1 - shown), ' ') << cell;
            }
            out << '\n';
        }
    }
}

}  // namespace cubefly
