// Component-wise comparisons of glm vectors and rotations for tests, with the
// values printed on failure.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <sstream>
#include <string>

namespace cubefly::test {

// Absolute, not relative: it suits values near 1, while larger ones may need a wider tolerance
// passed in.
constexpr float kTight = 1e-5f;

template <int N>
::testing::AssertionResult VecNear(const glm::vec<N, float>& actual,
                                   const glm::vec<N, float>& expected, float tolerance = kTight) {
    for (int i = 0; i < N; ++i) {
        // Written as a negated <= so that a NaN component fails; a plain > would be false for NaN
        // and let it pass.
        if (!(std::fabs(actual[i] - expected[i]) <= tolerance)) {
            std::ostringstream out;
            out << "(";
            for (int j = 0; j < N; ++j) {
                out << actual[j] << (j + 1 < N ? ", " : ")");
            }
            out << " is not within " << tolerance << " of (";
            for (int j = 0; j < N; ++j) {
                out << expected[j] << (j + 1 < N ? ", " : ")");
            }
            return ::testing::AssertionFailure() << out.str();
        }
    }
    return ::testing::AssertionSuccess();
}

// The same rotation (q and -q are one rotation).
inline ::testing::AssertionResult SameRotation(const glm::quat& actual, const glm::quat& expected,
                                               float tolerance = kTight) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // hence the normalizing; fabs makes q and -q equal.
    const float dot = std::fabs(glm::dot(glm::normalize(actual), glm::normalize(expected)));
    // The tolerance is on that cosine, not on the angle: 1e-5 allows about 0.0045 rad of half
    // angle, roughly half a degree of rotation. A NaN dot fails.
    if (dot >= 1.0f - tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "rotations differ: |dot| = " << dot << " (" << actual.w << ", " << actual.x << ", "
           << actual.y << ", " << actual.z << ") vs (" << expected.w << ", " << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

}  // namespace cubefly::test
