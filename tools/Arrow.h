// The six grid directions a cube's arrow can take, and the mapping between
// them and the Euler angles a level text stores (the engine's convention).
#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <optional>
#include <string_view>

namespace cubefly {

class Arrow {
public:
    enum Direction : int { PlusX, MinusX, PlusY, MinusY, PlusZ, MinusZ };
    static constexpr int kCount = 6;

    static glm::ivec3 Step(int direction);
    // The angles a writer stores for a direction: the usual triple of the format.
    static glm::ivec3 Angles(int direction);
    // The direction that the engine's rotation gives these angles, or nothing
    // when the arrow does not lie along a grid axis.
    static std::optional<int> FromAngles(const glm::ivec3& angles);
    static int FromStep(const glm::ivec3& step);

    // "+x", "-y", ...
    static std::string_view Name(int direction);
    // A glyph for a top-down view of a layer (x to the right, z up the page).
    static std::string_view Glyph(int direction, bool ascii);
};

}  // namespace cubefly
