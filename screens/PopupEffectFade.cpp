/*
 * Tweens the alpha of the group on the popup's node and hands the tween, with the completion
 * callback, to the base's Animate. Without a group the lookup logs an error and Animate gets an
 * empty tween, so both cases end in the same call.
 */
#include "screens/PopupEffectFade.h"

#include <string>
#include <utility>

#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "platform/Log.h"
#include "screens/UIConstants.h"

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
    Tween fade;
    if (GroupAlpha* group = FindGroup()) {
        // The tween is given only its end value, so the start must be set here: a group left at 1
        // would have nothing to fade.
        group->SetAlpha(0.0f);
        fade = Tweens::Fade(*group, 1.0f, UIConstants::SHOW_DURATION).SetEase(Ease::OutQuad);
    }
    Animate(true, fade, std::move(onComplete));
}

void PopupEffectFade::Hide(Action onComplete) {
    Tween fade;
    if (GroupAlpha* group = FindGroup()) {
        fade = Tweens::Fade(*group, 0.0f, UIConstants::HIDE_DURATION).SetEase(Ease::InQuad);
    }
    Animate(false, fade, std::move(onComplete));
}

}  // namespace cubefly
