/*
 * Checks the easing curves in two ways: one by one against reference points, and as families whose
 * In, Out and InOut forms must mirror each other. The parameterised suite runs the same test for
 * each row of the value list, covering the exact ends, clamping and, where it applies, monotonic
 * rise. The plain tests go through the Easing functions directly for the name table, the symmetry
 * and the size of the Back overshoot. A new ease needs its own row in the value list, and a new
 * family a row in the mirror table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Easing.h"

namespace cubefly {
namespace {

constexpr int kSamples = 1000;

struct EaseCase {
    Ease ease;
    bool monotonic;  // never turns back (all but Back)
    // The InOut rows use 0.25, since at 0.5 each InOut curve gives 0.5 and the point could not
    // tell them apart. For InOutQuad, 2 * 0.25 * 0.25 = 0.125.
    float at;        // a reference point of the standard curve
    float value;
};

// Supplies the suffix of each test's name. GoogleTest needs these to be unique and made of
// letters, digits or underscores, so the names in the easing table must keep to that.
std::string Name(const testing::TestParamInfo<EaseCase>& info) {
    return std::string(Easing::Name(info.param.ease));
}

class Eases : public testing::TestWithParam<EaseCase> {};

TEST_P(Eases, StartAndEndExactlyAndFollowTheStandardCurve) {
    const EaseCase& c = GetParam();
    const EaseFunction f = Easing::Get(c.ease);
    // Compared exactly, not within a tolerance: rounding at either end counts as a failure.
    EXPECT_EQ(f(0.0f), 0.0f);
    EXPECT_EQ(f(1.0f), 1.0f);
    // Outside 0..1 the time is clamped.
    EXPECT_EQ(f(-0.5f), 0.0f);
    EXPECT_EQ(f(1.5f), 1.0f);
    // NaN fails every ordered comparison, so a clamp has to be written with it in mind to end up
    // at 0.
    EXPECT_EQ(f(NAN), 0.0f);
    EXPECT_NEAR(f(c.at), c.value, 1e-5f);

    float previous = 0.0f;
    // Start at the curve's allowed limits, so they still equal 0 and 1 after the loop only if no
    // sample went outside.
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 1; i <= kSamples; ++i) {
        const float value = f(static_cast<float>(i) / kSamples);
        if (c.monotonic) {
            // No tolerance here either: a backward step by a single rounding error between
            // neighbouring samples fails.
            EXPECT_GE(value, previous) << "at " << i;
            EXPECT_LE(value, 1.0f);
        }
        low = std::fmin(low, value);
        high = std::fmax(high, value);
        previous = value;
    }
    if (c.monotonic) {
        EXPECT_EQ(low, 0.0f);
        EXPECT_EQ(high, 1.0f);
    }
}

// Reference values from the standard formulas (Back with overshoot 1.70158).
INSTANTIATE_TEST_SUITE_P(All, Eases,
                         testing::Values(EaseCase{Ease::Linear, true, 0.3f, 0.3f},
                                         EaseCase{Ease::InSine, true, 0.5f, 0.29289322f},
                                         EaseCase{Ease::OutSine, true, 0.5f, 0.70710677f},
                                         EaseCase{Ease::InOutSine, true, 0.25f, 0.14644662f},
                                         EaseCase{Ease::InQuad, true, 0.5f, 0.25f},
                                         EaseCase{Ease::OutQuad, true, 0.5f, 0.75f},
                                         EaseCase{Ease::InOutQuad, true, 0.25f, 0.125f},
                                         EaseCase{Ease::InCubic, true, 0.5f, 0.125f},
                                         EaseCase{Ease::OutCubic, true, 0.5f, 0.875f},
                                         EaseCase{Ease::InOutCubic, true, 0.25f, 0.0625f},
                                         EaseCase{Ease::InQuart, true, 0.5f, 0.0625f},
                                         EaseCase{Ease::OutQuart, true, 0.5f, 0.9375f},
                                         EaseCase{Ease::InOutQuart, true, 0.25f, 0.03125f},
                                         EaseCase{Ease::InExpo, true, 0.5f, 0.03125f},
                                         EaseCase{Ease::OutExpo, true, 0.5f, 0.96875f},
                                         EaseCase{Ease::InOutExpo, true, 0.25f, 0.015625f},
                                         EaseCase{Ease::InBack, false, 0.5f, -0.0876975f},
                                         EaseCase{Ease::OutBack, false, 0.5f, 1.0876975f},
                                         EaseCase{Ease::InOutBack, false, 0.25f, -0.0996818f}),
                         Name);

TEST(Easing, EveryEaseIsInTheTable) {
    // Casting each index needs the enum values to run from 0 to kCount - 1 without gaps.
    for (int i = 0; i < Easing::kCount; ++i) {
        EXPECT_NE(Easing::Name(static_cast<Ease>(i)), "?");
    }
    EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
}

// Out is In mirrored, and InOut is symmetric about its middle.
TEST(Easing, FamiliesMirrorEachOther) {
    // The order In, Out, InOut within a row matters, because the checks below pick the curves by
    // index.
    const Ease families[][3] = {
        {Ease::InSine, Ease::OutSine, Ease::InOutSine},
        {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
        {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
        {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
        {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
        {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    };
    for (const auto& family : families) {
        SCOPED_TRACE(std::string(Easing::Name(family[0])));
        for (int i = 1; i < 100; ++i) {
            const float t = static_cast<float>(i) / 100.0f;
            // For the Quad family at t = 0.25: Out gives 0.4375, and 1 - 0.75 * 0.75 is the same.
            // InOut gives 0.125 there and 0.875 at 0.75, which add up to 1.
            EXPECT_NEAR(Easing::Evaluate(family[1], t),
                        1.0f - Easing::Evaluate(family[0], 1.0f - t), 1e-5f);
            EXPECT_NEAR(Easing::Evaluate(family[2], t) + Easing::Evaluate(family[2], 1.0f - t),
                        1.0f, 1e-5f);
        }
        EXPECT_NEAR(Easing::Evaluate(family[2], 0.5f), 0.5f, 1e-6f);
    }
}

// Back dips below 0 (In) or overshoots 1 (Out) by the classic 10 %.
TEST(Easing, BackOvershootsByAboutATenth) {
    // Each starts at the far end of the range, so the samples alone decide the result.
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i <= kSamples; ++i) {
        const float t = static_cast<float>(i) / kSamples;
        low = std::fmin(low, Easing::InBack(t));
        high = std::fmax(high, Easing::OutBack(t));
    }
    // With the overshoot 1.70158, In is 2.70158 t^3 - 1.70158 t^2, which is lowest near t = 0.42
    // at about -0.1; Out has the mirrored peak.
    EXPECT_NEAR(low, -0.1f, 1e-3f);
    EXPECT_NEAR(high, 1.1f, 1e-3f);
}

}  // namespace
}  // namespace cubefly
