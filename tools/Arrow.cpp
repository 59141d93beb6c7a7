/*
 * Parallel tables indexed by direction, and the way back to that index. Reading from an index is a
 * plain lookup, while angles are run through the engine's own rotation and the resulting step is
 * searched for in the step table. Several angle triples can therefore give one direction, though
 * each direction hands out a single triple.
 */
#include "tools/Arrow.h"

#include <cmath>

#include "engine/EulerAngles.h"

namespace cubefly {

namespace {

// The index is all that links these tables, so each keeps the order of Arrow::Direction.
constexpr std::array<glm::ivec3, Arrow::kCount> kSteps{
    {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}}};
constexpr std::array<glm::ivec3, Arrow::kCount> kAngles{
    {{0, 90, 0}, {0, 270, 0}, {270, 0, 0}, {90, 0, 0}, {0, 0, 0}, {0, 180, 0}}};
constexpr std::array<std::string_view, Arrow::kCount> kNames{"+x", "-x", "+y", "-y", "+z", "-z"};
// Seen from above: +y comes up out of the page, -y goes down into it.
constexpr std::array<std::string_view, Arrow::kCount> kGlyphs{"→", "←", "⊙", "⊗", "↑", "↓"};
constexpr std::array<std::string_view, Arrow::kCount> kAsciiGlyphs{">", "<", "o", "x", "^", "v"};

constexpr float kAxisTolerance = 1e-3f;

}  // namespace

// The index is not checked: it must be 0 to 5, so a -1 from FromStep has to be caught first.
glm::ivec3 Arrow::Step(int direction) {
    return kSteps[direction];
}

glm::ivec3 Arrow::Angles(int direction) {
    return kAngles[direction];
}

std::optional<int> Arrow::FromAngles(const glm::ivec3& angles) {
    // Reduce first so that large angles keep their precision in float.
    const glm::vec3 degrees(static_cast<float>(angles.x % 360), static_cast<float>(angles.y % 360),
                            static_cast<float>(angles.z % 360));
    const glm::vec3 forward = ForwardOf(EulerToQuat(degrees));
    glm::ivec3 step(0);
    for (int axis = 0; axis < 3; ++axis) {
        const float rounded = std::round(forward[axis]);
        // A yaw of 45 degrees leaves about 0.707 on an axis, 0.293 from a whole number, and is
        // rejected.
        if (std::fabs(forward[axis] - rounded) > kAxisTolerance) {
            return std::nullopt;
        }
        step[axis] = static_cast<int>(rounded);
    }
    if (std::abs(step.x) + std::abs(step.y) + std::abs(step.z) != 1) {
        return std::nullopt;
    }
    return FromStep(step);
}

int Arrow::FromStep(const glm::ivec3& step) {
    for (int direction = 0; direction < kCount; ++direction) {
        if (kSteps[direction] == step) {
            return direction;
        }
    }
    return -1;
}

std::string_view Arrow::Name(int direction) {
    return kNames[direction];
}

std::string_view Arrow::Glyph(int direction, bool ascii) {
    return ascii ? kAsciiGlyphs[direction] : kGlyphs[direction];
}

}  // namespace cubefly
