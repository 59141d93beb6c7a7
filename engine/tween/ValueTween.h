// A tween of one value through a getter and a setter: reads the start value
// when it begins, then writes start + (end - start) × eased fraction every
// move (rotations: the shortest way between the two), and exactly the end
// value at the end.
#pragma once

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/tween/TweenCore.h"

namespace cubefly {

template <class T>
using Getter = std::function<T()>;
template <class T>
using Setter = std::function<void(const T&)>;

template <class T>
T InterpolateTween(const T& from, const T& to, float eased) {
    return from + (to - from) * eased;
}

// Eases that overshoot (Back) extrapolate past the target along the same arc.
inline glm::quat InterpolateTween(const glm::quat& from, const glm::quat& to, float eased) {
    return glm::normalize(glm::slerp(from, to, eased));
}

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(Getter<T> getter, Setter<T> setter, T end, float duration, uint64_t createdFrame)
        : TweenCore(duration, createdFrame),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          to_(std::move(end)) {}

protected:
    void Begin() override { from_ = getter_(); }
    void Render(double t, bool atEnd) override {
        if (atEnd) {
            setter_(to_);
        } else {
            setter_(InterpolateTween(from_, to_, EasedFraction(t, false)));
        }
    }

private:
    Getter<T> getter_;
    Setter<T> setter_;
    T from_{};
    T to_;
};

}  // namespace cubefly
