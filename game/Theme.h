// A colour theme: candidate background colours (one is picked at random for
// each level) and the colour of every cube.
#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"

namespace cubefly {

struct Theme {
    std::string name;
    std::vector<Color> backgroundColors;  // never empty
    Color cubeColor{1.0f};

    // One of the background colours at random, all four components × 0.95,
    // then alpha 1.
    Color RandomBackgroundColor() const;
    Color GetCubeColor() const { return cubeColor; }
};

}  // namespace cubefly
