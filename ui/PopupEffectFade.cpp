/*
 * Shows and hides a popup by fading the group alpha on the effect's own node. Both directions look
 * the group up first and, without one, log an error and complete at once. The hide tween is kept,
 * so that a later show can stop it.
 */
#include "ui/PopupEffectFade.h"

#include <string>

#include "app/ActionUtils.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "platform/Log.h"
#include "ui/UIConstants.h"

namespace cubefly {

namespace {

const std::string kNoGroup = "Popup fade has no group alpha on its node, it completes at once: ";

}  // namespace

GroupAlpha* PopupEffectFade::FindGroup() {
    GroupAlpha* group = GetNode().GetComponent<GroupAlpha>();
    if (group == nullptr) {
        Log::Error(kNoGroup + GetNode().GetName());
    }
    return group;
}

void PopupEffectFade::Show(Action onComplete) {
    // A hide still running would close the popup just shown again.
    hideTween_.Kill();
    GroupAlpha* group = FindGroup();
    // Completing anyway keeps a caller that waits for onComplete from being stuck.
    if (group == nullptr) {
        ActionUtils::Execute(onComplete);
        return;
    }
    // Starts from transparent even when a stopped hide left the alpha partway, say at 0.4.
    group->SetAlpha(0.0f);
    Tweens::Fade(*group, 1.0f, UIConstants::SHOW_DURATION)
        .SetEase(Ease::OutQuad)
        .OnComplete([onComplete] { ActionUtils::Execute(onComplete); });
}

void PopupEffectFade::Hide(Action onComplete) {
    GroupAlpha* group = FindGroup();
    if (group == nullptr) {
        ActionUtils::Execute(onComplete);
        return;
    }
    // onComplete is captured by copy, since the tween ends after this method has returned.
    hideTween_ = Tweens::Fade(*group, 0.0f, UIConstants::HIDE_DURATION)
                     .SetEase(Ease::InQuad)
                     .OnComplete([onComplete] { ActionUtils::Execute(onComplete); });
}

}  // namespace cubefly
