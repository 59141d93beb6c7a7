// A component that takes pointer events. The target under a pointer when it
// goes down receives that press to its end: OnPointerDown, then (once the
// pointer has moved past the drag threshold) OnBeginDrag and OnDrag for every
// move, then OnPointerUp, OnPointerClick if the pointer comes up over the
// same target, and OnEndDrag if it was dragged. Only a target that is active
// and enabled at the time of an event receives it.
//
// A target that takes drags (a scrolling list) also gets the presses that
// go down on the buttons inside it: a button hands it the press, and once
// the press moves past the threshold, the drag instead of a click.
#pragma once

#include "engine/Component.h"
#include "engine/input/PointerEvent.h"

namespace cubefly {

class PointerTarget : public Component {
public:
    virtual void OnPointerDown(const PointerEvent& event) { (void)event; }
    virtual void OnBeginDrag(const PointerEvent& event) { (void)event; }
    virtual void OnDrag(const PointerEvent& event) { (void)event; }
    virtual void OnEndDrag(const PointerEvent& event) { (void)event; }
    virtual void OnPointerUp(const PointerEvent& event) { (void)event; }
    virtual void OnPointerClick(const PointerEvent& event) { (void)event; }
    virtual bool TakesDrags() const { return false; }
};

}  // namespace cubefly
