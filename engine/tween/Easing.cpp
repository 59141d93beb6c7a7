/*
 * Computes easing curves and looks them up by enum value. Each public curve passes its formula to
 * Clamped, which handles the ends and NaN, so the formulas only see values strictly between 0 and
 * 1. Get and Name index two tables that must keep the order of Ease. Nothing here holds state that
 * changes.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace cubefly {

namespace {

constexpr float kHalfPi = glm::half_pi<float>();
constexpr float kPi = glm::pi<float>();
// InOutBack overshoots by the same share of its half-way as In and Out do.
constexpr float kBackInOut = Easing::kBackOvershoot * 1.525f;

// The shared clamp: end points are exact whatever the formula rounds to.
template <class F>
float Clamped(float t, F curve) {
    // Written as a negated comparison because every comparison with NaN is false; t <= 0 would let
    // NaN through to the curve.
    if (!(t > 0.0f)) {
        return 0.0f;  // also NaN
    }
    if (t >= 1.0f) {
        return 1.0f;
    }
    return curve(t);
}

// Entry i belongs to the Ease with value i. kCount comes from the last enumerator, and an array
// given too few entries still compiles, leaving a null function at the end, so a new ease needs
// its entry here and in kNames.
constexpr std::array<EaseFunction, Easing::kCount> kFunctions{
    Easing::Linear,    Easing::InSine,    Easing::OutSine,    Easing::InOutSine, Easing::InQuad,
    Easing::OutQuad,   Easing::InOutQuad, Easing::InCubic,    Easing::OutCubic,  Easing::InOutCubic,
    Easing::InQuart,   Easing::OutQuart,  Easing::InOutQuart, Easing::InExpo,    Easing::OutExpo,
    Easing::InOutExpo, Easing::InBack,    Easing::OutBack,    Easing::InOutBack,
};

constexpr std::array<std::string_view, Easing::kCount> kNames{
    "Linear",  "InSine",    "OutSine",    "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic", "OutCubic",  "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InExpo",
    "OutExpo", "InOutExpo", "InBack",     "OutBack",   "InOutBack",
};

}  // namespace

// A negative value becomes a huge size_t in the cast, so one comparison catches both ends; such
// values get the curve of kDefault, and the result is never null.
EaseFunction Easing::Get(Ease ease) {
    const auto index = static_cast<size_t>(ease);
    return index < kFunctions.size() ? kFunctions[index]
                                     : kFunctions[static_cast<size_t>(kDefault)];
}

std::string_view Easing::Name(Ease ease) {
    const auto index = static_cast<size_t>(ease);
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

float Easing::Linear(float t) {
    return Clamped(t, [](float x) { return x; });
}

float Easing::InSine(float t) {
    return Clamped(t, [](float x) { return 1.0f - std::cos(x * kHalfPi); });
}

float Easing::OutSine(float t) {
    return Clamped(t, [](float x) { return std::sin(x * kHalfPi); });
}

float Easing::InOutSine(float t) {
    return Clamped(t, [](float x) { return 0.5f * (1.0f - std::cos(kPi * x)); });
}

float Easing::InQuad(float t) {
    return Clamped(t, [](float x) { return x * x; });
}

// Rises fast, then slows: 0.25 gives 0.25 * 1.75 = 0.4375.
float Easing::OutQuad(float t) {
    return Clamped(t, [](float x) { return x * (2.0f - x); });
}

// The second half is the first turned about (0.5, 0.5): 0.25 gives 0.125 and 0.75 gives 1 - 2 *
// 0.0625 = 0.875. The factor 2 makes the halves meet at 0.5; the cubic needs 4 and the quartic 8
// for the same reason.
float Easing::InOutQuad(float t) {
    return Clamped(t, [](float x) {
        if (x < 0.5f) {
            return 2.0f * x * x;
        }
        const float u = 1.0f - x;
        return 1.0f - 2.0f * u * u;
    });
}

float Easing::InCubic(float t) {
    return Clamped(t, [](float x) { return x * x * x; });
}

float Easing::OutCubic(float t) {
    return Clamped(t, [](float x) {
        const float u = 1.0f - x;
        return 1.0f - u * u * u;
    });
}

float Easing::InOutCubic(float t) {
    return Clamped(t, [](float x) {
        if (x < 0.5f) {
            return 4.0f * x * x * x;
        }
        const float u = 1.0f - x;
        return 1.0f - 4.0f * u * u * u;
    });
}

float Easing::InQuart(float t) {
    return Clamped(t, [](float x) { return x * x * x * x; });
}

float Easing::OutQuart(float t) {
    return Clamped(t, [](float x) {
        const float u = 1.0f - x;
        return 1.0f - u * u * u * u;
    });
}

float Easing::InOutQuart(float t) {
    return Clamped(t, [](float x) {
        if (x < 0.5f) {
            return 8.0f * x * x * x * x;
        }
        const float u = 1.0f - x;
        return 1.0f - 8.0f * u * u * u * u;
    });
}

// The formula alone would start at 2^-10, about 0.001, not 0; Clamped supplies the exact 0.
// OutExpo misses 1 by the same amount.
float Easing::InExpo(float t) {
    return Clamped(t, [](float x) { return std::exp2(10.0f * (x - 1.0f)); });
}

float Easing::OutExpo(float t) {
    return Clamped(t, [](float x) { return 1.0f - std::exp2(-10.0f * x); });
}

// Both exponents are 0 at x = 0.5, so the halves meet at 0.5.
float Easing::InOutExpo(float t) {
    return Clamped(t, [](float x) {
        if (x < 0.5f) {
            return 0.5f * std::exp2(20.0f * x - 10.0f);
        }
        return 1.0f - 0.5f * std::exp2(10.0f - 20.0f * x);
    });
}

// Negative until x = 1.70158 / 2.70158, about 0.63: at 0.5 it is 0.25 * (1.35079 - 1.70158), about
// -0.088.
float Easing::InBack(float t) {
    return Clamped(t,
                   [](float x) { return x * x * ((kBackOvershoot + 1.0f) * x - kBackOvershoot); });
}

// InBack turned round, with u running from -1 to 0: at 0.5 it is about 1.088, past the goal before
// settling on it.
float Easing::OutBack(float t) {
    return Clamped(t, [](float x) {
        const float u = x - 1.0f;
        return 1.0f + u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot);
    });
}

// Each half rescales its time: u runs from 0 to 1, then from -1 to 0. At 0.25, u = 0.5 and the
// result is about -0.1; at 0.5 the second branch gives 0.5 * (-1 + 2) = 0.5.
float Easing::InOutBack(float t) {
    return Clamped(t, [](float x) {
        if (x < 0.5f) {
            const float u = 2.0f * x;
            return 0.5f * u * u * ((kBackInOut + 1.0f) * u - kBackInOut);
        }
        const float u = 2.0f * x - 2.0f;
        return 0.5f * (u * u * ((kBackInOut + 1.0f) * u + kBackInOut) + 2.0f);
    });
}

}  // namespace cubefly
