// Eases: pure functions from the fraction of a tween's time (0..1) to the
// fraction of its way (0 at 0, 1 at 1; Back leaves 0..1 on the way). Inputs
// outside 0..1 are clamped, so every ease starts and ends exactly.
#pragma once

#include <string_view>

namespace cubefly {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
};

using EaseFunction = float (*)(float);

class Easing {
public:
    static constexpr Ease kDefault = Ease::OutQuad;
    static constexpr float kBackOvershoot = 1.70158f;
    static constexpr int kCount = static_cast<int>(Ease::InOutBack) + 1;

    static EaseFunction Get(Ease ease);
    static float Evaluate(Ease ease, float t) { return Get(ease)(t); }
    static std::string_view Name(Ease ease);

    static float Linear(float t);
    static float InSine(float t);
    static float OutSine(float t);
    static float InOutSine(float t);
    static float InQuad(float t);
    static float OutQuad(float t);
    static float InOutQuad(float t);
    static float InCubic(float t);
    static float OutCubic(float t);
    static float InOutCubic(float t);
    static float InQuart(float t);
    static float OutQuart(float t);
    static float InOutQuart(float t);
    static float InExpo(float t);
    static float OutExpo(float t);
    static float InOutExpo(float t);
    static float InBack(float t);
    static float OutBack(float t);
    static float InOutBack(float t);
};

}  // namespace cubefly
