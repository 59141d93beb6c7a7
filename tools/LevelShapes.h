// The shape families of generated levels: boxes, hollow boxes, pyramids,
// crosses, rings, stairs, letters and more, each made for a given largest
// extent so the generator can grow the block with the difficulty.
#pragma once

#include <span>
#include <string_view>

#include "platform/RandomGenerator.h"
#include "tools/Shape.h"

namespace cubefly {

class LevelShapes {
public:
    struct Family {
        std::string_view name;
        int minSize;  // the smallest largest-extent the family can make
        int maxSize;  // the largest one it should make
        Shape (*make)(int size, RandomGenerator& random);
    };

    static std::span<const Family> Families();
    static const Family* Find(std::string_view name);
};

}  // namespace cubefly
