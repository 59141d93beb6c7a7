// Pointer input of one engine. The host queues raw events (a mouse button or
// a finger going down, moving, coming up), from any point of its loop; the
// engine delivers them in order in the input phase of the next frame step,
// right after the clock. Moves of one pointer that follow each other in the
// queue arrive as one event (the last position, the summed movement), so a
// target sees at most one drag per pointer between other events of a frame.
#pragma once

#include <glm/vec2.hpp>
#include <vector>

#include "engine/Weak.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerHitTester.h"
#include "engine/input/PointerReceiver.h"
#include "engine/input/PointerTarget.h"

namespace cubefly {

class PointerInput {
public:
    static constexpr float kDefaultDragThreshold = 10.0f;

    PointerInput() = default;
    PointerInput(const PointerInput&) = delete;
    PointerInput& operator=(const PointerInput&) = delete;

    // --- Host side: positions in pixels, origin at the bottom left --------
    // A down for a pointer that is already down first ends the earlier press
    // at its last position (as an up without a click), so that no target is
    // left holding a press whose up was lost. Moves and ups of a pointer that
    // is not down are ignored.
    void QueueDown(const glm::vec2& position, int pointerId = 0);
    void QueueMove(const glm::vec2& position, int pointerId = 0);
    void QueueUp(const glm::vec2& position, int pointerId = 0);
    size_t QueuedCount() const { return queue_.size(); }

    // Drags begin once the pointer is farther than this from where it went
    // down (in pixels); below it a press stays a tap.
    float GetDragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels);

    // UI testers, asked in order of priority (higher first, equal ones in
    // order of registration) before the full-screen receiver.
    void AddHitTester(PointerHitTester& tester, int priority = 0);
    void RemoveHitTester(PointerHitTester& tester);

    bool IsPressed(int pointerId = 0) const;
    // What a press at this point would reach: the topmost UI target, else
    // the full-screen receiver, else null.
    PointerTarget* FindTarget(const glm::vec2& screenPoint);

    // --- Engine side --------------------------------------------------------
    void Dispatch();
    void AddReceiver(PointerReceiver& receiver);

private:
    enum class Kind { Down, Move, Up };
    struct Raw {
        Kind kind;
        int pointerId;
        glm::vec2 position;
    };
    struct Press {
        int pointerId;
        Weak<PointerTarget> target;
        glm::vec2 pressPosition;
        glm::vec2 lastPosition;
        bool dragging;
    };
    struct Tester {
        PointerHitTester* tester;
        int priority;
    };

    Press* FindPress(int pointerId);
    void Down(const Raw& raw);
    void Move(const Raw& raw);
    void Up(const Raw& raw, bool allowClick);
    PointerEvent MakeEvent(Press& press, const glm::vec2& position);

    std::vector<Raw> queue_;
    std::vector<Raw> dispatching_;  // the frame's events while Dispatch runs
    std::vector<Press> presses_;
    std::vector<Tester> testers_;
    std::vector<Weak<PointerReceiver>> receivers_;
    float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace cubefly
