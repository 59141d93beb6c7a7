// Draws a level in the terminal: one horizontal layer at a time, seen from
// above, an arrow glyph per cube.
#pragma once

#include <iosfwd>

#include "game/LevelData.h"
#include "tools/LevelAnalysis.h"

namespace cubefly {

class LevelPrinter {
public:
    struct Options {
        bool ascii = false;    // plain ASCII glyphs instead of arrows
        bool numbers = false;  // each cube's index in creation order beside its glyph
    };

    static void Print(const LevelData& level, const LevelAnalysis& analysis, const Options& options,
                      std::ostream& out);
};

}  // namespace cubefly
