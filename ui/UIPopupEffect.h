// Base of the effects that animate a popup in and out. Each effect calls its
// completion callback (when set) once its animation has ended; the base ones
// do nothing and never complete.
#pragma once

#include "engine/Action.h"
#include "engine/Component.h"

namespace cubefly {

class UIPopupEffect : public Component {
public:
    virtual void Show(Action onComplete) { (void)onComplete; }
    virtual void Hide(Action onComplete) { (void)onComplete; }
};

}  // namespace cubefly
