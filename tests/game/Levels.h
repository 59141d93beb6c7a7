// Level texts made for the scenario tests.
#pragma once

#include <string>

namespace cubefly::test {

// Twelve cubes, every one free from the start: the left column points left,
// the right column right, the middle ones up (top row) or down (bottom row).
inline const std::string kTwelveFree =
    "3,2,2\n"
    "0,270,0\n0,270,0\n0,270,0\n0,270,0\n"
    "90,0,0\n90,0,0\n270,0,0\n270,0,0\n"
    "0,90,0\n0,90,0\n0,90,0\n0,90,0\n";

// Five cubes in a row along x, each pointing away from the middle or up.
inline const std::string kFiveFree = "5,1,1\n0,270,0\n270,0,0\n270,0,0\n270,0,0\n0,90,0\n";

// Two cubes facing each other: every tap bumps.
inline const std::string kFacingPair = "1,1,2\n0,0,0\n0,180,0\n";

// Twenty cubes, none free: ten facing pairs along z.
inline std::string TwentyLocked() {
    std::string text = "5,2,2\n";
    for (int i = 0; i < 10; ++i) {
        text += "0,0,0\n0,180,0\n";
    }
    return text;
}

// One cube pointing out of the block.
inline const std::string kSingle = "1,1,1\n0,90,0\n";

}  // namespace cubefly::test
