// Base of the effects that animate a popup in and out. Each effect calls its
// completion callback (when set) once its animation has ended; the base ones
// do nothing and never complete.
#pragma once

#include "engine/Action.h"
#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace cubefly {

class UIPopupEffect : public Component {
public:
    virtual void Show(Action onComplete) { (void)onComplete; }
    virtual void Hide(Action onComplete) { (void)onComplete; }

protected:
    // Runs onComplete when the show or hide tween ends; at once for an empty
    // tween (an effect with nothing to animate). A show kills the effect's
    // hide still running, which would otherwise close the popup just shown
    // again.
    void Animate(bool showing, Tween tween, Action onComplete);

private:
    Tween hideTween_;
};

}  // namespace cubefly
