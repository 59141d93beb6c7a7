/*
 * Ties an effect's tween to its completion callback and keeps the latest hide tween in hideTween_
 * for a later show to kill.
 */
#include "screens/UIPopupEffect.h"

#include "app/ActionUtils.h"

namespace cubefly {

void UIPopupEffect::Animate(bool showing, Tween tween, Action onComplete) {
    if (showing) {
        hideTween_.Kill();
    }
    if (tween.IsEmpty()) {
        ActionUtils::Execute(onComplete);
        return;
    }
    tween.OnComplete([onComplete] { ActionUtils::Execute(onComplete); });
    if (!showing) {
        hideTween_ = tween;
    }
}

}  // namespace cubefly
