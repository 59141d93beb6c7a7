/*
 * Turns queued raw pointer events into hook calls on targets. Dispatch takes the whole queue and
 * runs each event through Down, Move or Up, which share one Press record per pointer that is down.
 * Down looks up the target once and stores it in the press; later events go to that target
 * wherever the pointer is, and Up looks again only to decide on a click. Targets and receivers are
 * held weakly, while hit testers are plain pointers.
 */
#include "engine/input/PointerInput.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <string>

#include "platform/Log.h"

namespace cubefly {

namespace {

// Calls a hook if the target still lives and is active and enabled; hooks
// may destroy or deactivate anything, so every call checks again.
template <class Hook>
void Deliver(const Weak<PointerTarget>& target, Hook hook) {
    if (PointerTarget* live = target.Get(); live != nullptr && live->IsActiveAndEnabled()) {
        hook(*live);
    }
}

// A NaN let into the queue would become a press's last position and spoil the delta of the event
// after it.
bool IsFinite(const glm::vec2& position) {
    return std::isfinite(position.x) && std::isfinite(position.y);
}

}  // namespace

void PointerInput::QueueDown(const glm::vec2& position, int pointerId) {
    if (!IsFinite(position)) {
        Log::Error("Pointer down ignored: its position is not finite");
        return;
    }
    queue_.push_back({Kind::Down, pointerId, position});
}

void PointerInput::QueueMove(const glm::vec2& position, int pointerId) {
    if (!IsFinite(position)) {
        Log::Error("Pointer move ignored: its position is not finite");
        return;
    }
    queue_.push_back({Kind::Move, pointerId, position});
}

void PointerInput::QueueUp(const glm::vec2& position, int pointerId) {
    if (!IsFinite(position)) {
        Log::Error("Pointer up ignored: its position is not finite");
        return;
    }
    queue_.push_back({Kind::Up, pointerId, position});
}

void PointerInput::SetDragThreshold(float pixels) {
    if (!std::isfinite(pixels) || pixels < 0.0f) {
        Log::Error("Drag threshold must be 0 or more pixels, got " + std::to_string(pixels));
        return;
    }
    dragThreshold_ = pixels;
}

void PointerInput::AddHitTester(PointerHitTester& tester, int priority) {
    // Registering a tester again moves it: the old entry goes first, so it is asked once per
    // lookup, at its new priority.
    RemoveHitTester(tester);
    // After the last of equal or higher priority.
    const auto at = std::find_if(testers_.begin(), testers_.end(),
                                 [&](const Tester& t) { return t.priority < priority; });
    // With priorities 5, 3, 3, 0 a new 3 goes in just before the 0; with none lower it goes to the
    // end.
    testers_.insert(at, {&tester, priority});
}

void PointerInput::RemoveHitTester(PointerHitTester& tester) {
    testers_.erase(std::remove_if(testers_.begin(), testers_.end(),
                                  [&](const Tester& t) { return t.tester == &tester; }),
                   testers_.end());
}

void PointerInput::AddReceiver(PointerReceiver& receiver) {
    receivers_.emplace_back(&receiver);
}

bool PointerInput::IsPressed(int pointerId) const {
    return std::any_of(presses_.begin(), presses_.end(),
                       [&](const Press& press) { return press.pointerId == pointerId; });
}

PointerTarget* PointerInput::FindTarget(const glm::vec2& screenPoint) {
    // A copy: a tester may register or remove testers while it looks.
    const std::vector<Tester> testers = testers_;
    for (const Tester& entry : testers) {
        PointerTarget* hit = entry.tester->HitTest(screenPoint);
        // An inactive or disabled hit counts as a miss, so the next tester is asked.
        if (hit != nullptr && hit->IsActiveAndEnabled()) {
            return hit;
        }
    }
    receivers_.erase(std::remove_if(receivers_.begin(), receivers_.end(),
                                    [](const Weak<PointerReceiver>& r) { return !r; }),
                     receivers_.end());
    // Newest first, so the receiver added last wins. Expired entries were erased just above, which
    // is why Get's result is used without a null check.
    for (auto it = receivers_.rbegin(); it != receivers_.rend(); ++it) {
        PointerReceiver* receiver = it->Get();
        if (receiver->IsActiveAndEnabled()) {
            return receiver;
        }
    }
    return nullptr;
}

PointerInput::Press* PointerInput::FindPress(int pointerId) {
    for (Press& press : presses_) {
        if (press.pointerId == pointerId) {
            return &press;
        }
    }
    return nullptr;
}

PointerEvent PointerInput::MakeEvent(Press& press, const glm::vec2& position) {
    PointerEvent event;
    event.pointerId = press.pointerId;
    event.position = position;
    event.delta = position - press.lastPosition;
    event.pressPosition = press.pressPosition;
    press.lastPosition = position;
    event.dragging = press.dragging;
    return event;
}

void PointerInput::Dispatch() {
    // Events queued by the hooks below wait for the next frame. The two
    // vectors trade places and each keeps its storage: a finger moving every
    // frame allocates nothing once they have grown.
    std::vector<Raw>& events = dispatching_;
    events.swap(queue_);
    for (size_t i = 0; i < events.size(); ++i) {
        const Raw& raw = events[i];
        switch (raw.kind) {
            case Kind::Down:
                Down(raw);
                break;
            case Kind::Move:
                // Last position 5, queued moves to 10, 14 and 20: only 20 is delivered, with a
                // delta of 15. Moves of two pointers that alternate are not merged. A skipped
                // position also cannot start a drag, even if it lay past the threshold.
                if (i + 1 < events.size() && events[i + 1].kind == Kind::Move &&
                    events[i + 1].pointerId == raw.pointerId) {
                    break;  // the next move carries this one's movement on
                }
                Move(raw);
                break;
            case Kind::Up:
                Up(raw, true);
                break;
        }
    }
    // The next swap hands this vector to queue_, so events left in it would be delivered again.
    events.clear();
}

void PointerInput::Down(const Raw& raw) {
    if (const Press* stale = FindPress(raw.pointerId)) {
        // Passing the stored last position makes Up skip its move step: the old target gets
        // OnPointerUp with zero delta, then OnEndDrag if it was dragging.
        Up({Kind::Up, raw.pointerId, stale->lastPosition}, false);
    }
    // A press that hits nothing is stored too, with an empty target: IsPressed still reports it,
    // and Deliver skips its hooks.
    Press press{raw.pointerId, Weak<PointerTarget>(FindTarget(raw.position)), raw.position,
                raw.position, false};
    presses_.push_back(press);
    PointerEvent event;
    event.pointerId = raw.pointerId;
    event.position = raw.position;
    event.pressPosition = raw.position;
    Deliver(press.target, [&](PointerTarget& target) { target.OnPointerDown(event); });
}

void PointerInput::Move(const Raw& raw) {
    Press* press = FindPress(raw.pointerId);
    if (press == nullptr || raw.position == press->lastPosition) {
        return;
    }
    bool begins = false;
    // Strictly farther: with a threshold of 10 and a press at (0, 0), a move to (6, 8) is exactly
    // 10 away and stays a tap.
    if (!press->dragging && glm::distance(raw.position, press->pressPosition) > dragThreshold_) {
        press->dragging = true;
        begins = true;
    }
    if (!press->dragging) {
        // Small moves are used up silently, so the first drag event carries only the latest step.
        // Down at 0, then 6 and 12 in separate frames: the drag begins with a delta of 6, not 12.
        press->lastPosition = raw.position;
        return;
    }
    const PointerEvent event = MakeEvent(*press, raw.position);
    const Weak<PointerTarget> target = press->target;  // the press may go in a hook
    if (begins) {
        Deliver(target, [&](PointerTarget& t) { t.OnBeginDrag(event); });
    }
    Deliver(target, [&](PointerTarget& t) { t.OnDrag(event); });
}

void PointerInput::Up(const Raw& raw, bool allowClick) {
    Press* found = FindPress(raw.pointerId);
    if (found == nullptr) {
        return;
    }
    // Movement up to the release is delivered first, as a move would be.
    if (raw.position != found->lastPosition) {
        // This can start a drag on the release itself, if the pointer jumped past the threshold
        // since its last event.
        Move({Kind::Move, raw.pointerId, raw.position});
        found = FindPress(raw.pointerId);
    }
    Press press = *found;
    // The press is removed before the hooks run, so IsPressed is already false inside OnPointerUp;
    // the local copy serves the rest.
    presses_.erase(presses_.begin() + (found - presses_.data()));
    // The last position equals the release point by now, so the up, click and end-drag events all
    // have zero delta.
    const PointerEvent event = MakeEvent(press, raw.position);
    Deliver(press.target, [&](PointerTarget& t) { t.OnPointerUp(event); });
    // Looked up after OnPointerUp, since that hook may change what lies under the pointer. The
    // check on press.target keeps an empty press over empty space from matching null with null. A
    // dragged press can click too; event.dragging tells the two apart.
    if (allowClick && press.target && FindTarget(raw.position) == press.target.Get()) {
        Deliver(press.target, [&](PointerTarget& t) { t.OnPointerClick(event); });
    }
    if (press.dragging) {
        Deliver(press.target, [&](PointerTarget& t) { t.OnEndDrag(event); });
    }
}

}  // namespace cubefly
