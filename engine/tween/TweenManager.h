// The engine's tweens: makes them and moves every running one in the tween
// step of each frame (after the routines). A tween made in a frame first
// moves in the next frame's tween step, by that frame's delta time, and
// completes in the frame in which its time reaches its duration; its
// callbacks run in that step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Action.h"
#include "engine/Color.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace cubefly {

class Engine;

class TweenManager {
public:
    explicit TweenManager(const Engine& engine) : engine_(engine) {}
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // A value from what the getter reads when the tween begins to end.
    template <class T>
    Tween To(Getter<T> getter, Setter<T> setter, T end, float duration) {
        auto core =
            std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), std::move(end),
                                            CheckedDuration(duration), CurrentFrame());
        return Tween(Add(std::move(core)));
    }
    Tween Color(Getter<cubefly::Color> getter, Setter<cubefly::Color> setter, cubefly::Color end,
                float duration) {
        return To<cubefly::Color>(std::move(getter), std::move(setter), end, duration);
    }
    // A plain float from one value to another, handed to onValue every move.
    Tween Float(float from, float to, float duration, ActionT<float> onValue);
    // An empty timeline; fill it in the frame that makes it.
    Sequence CreateSequence();

    // The tween step of the frame.
    void Step(float deltaTime, uint64_t frame);
    // Ends every tween (with complete: each jumps to its end first).
    void KillAll(bool complete = false);
    // Running tweens and sequences, not counting those inside sequences.
    size_t Count() const;

    // For tweens made outside this header: registers one made just now.
    std::shared_ptr<TweenCore> Add(std::shared_ptr<TweenCore> core);
    uint64_t CurrentFrame() const;
    static float CheckedDuration(float duration);

private:
    void Compact();

    const Engine& engine_;
    std::vector<std::shared_ptr<TweenCore>> tweens_;
    bool inStep_ = false;
};

}  // namespace cubefly
