#include "engine/EulerAngles.h"

#include <cmath>

namespace cubefly {

namespace {

// Angles this close to a full turn read as 0, so that the rounding of an
// unrotated or axis-aligned node never shows up as 359.99998.
constexpr float kFullTurnSlack = 1e-4f;
// Below this cosine of x, y and z are no longer told apart.
constexpr float kGimbalCosine = 1e-5f;

float ToTurn(float radians) {
    float degrees = std::fmod(glm::degrees(radians), 360.0f);
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    return degrees >= 360.0f - kFullTurnSlack ? 0.0f : degrees;
}

}  // namespace

glm::vec3 QuatToEuler(const glm::quat& rotation) {
    // R = Ry(y) * Rx(x) * Rz(z); glm indexes matrices as m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // x from atan2 rather than asin: asin loses its precision near ±90 degrees.
    const float cosX = std::sqrt(m[2][0] * m[2][0] + m[2][2] * m[2][2]);
    const float x = std::atan2(-m[2][1], cosX);
    if (cosX > kGimbalCosine) {
        const float y = std::atan2(m[2][0], m[2][2]);
        const float z = std::atan2(m[0][1], m[1][1]);
        return {ToTurn(x), ToTurn(y), ToTurn(z)};
    }
    const float y = std::atan2(-m[0][2], m[0][0]);
    return {ToTurn(x), ToTurn(y), 0.0f};
}

}  // namespace cubefly
