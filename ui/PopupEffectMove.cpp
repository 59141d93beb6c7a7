/*
 * Slides a popup's content between its resting place and a point moveDistance away along y. The
 * resting place is recorded once, and both directions are computed from it, so repeated or
 * interrupted moves do not drift. Without content, both complete at once.
 */
#include "ui/PopupEffectMove.h"

#include <string>

#include "app/ActionUtils.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "platform/Log.h"
#include "ui/UIConstants.h"

namespace cubefly {

namespace {

const std::string kNoContent = "Popup move has no content to move, it completes at once: ";

}  // namespace

void PopupEffectMove::RecordOrigin() {
    // Only the first position counts: a later call could find the content displaced and take that
    // for its origin.
    if (originRecorded_ || moveContent == nullptr) {
        return;
    }
    originRecorded_ = true;
    originPosition_ = moveContent->GetLocalPosition();
}

Node* PopupEffectMove::Content() {
    if (moveContent == nullptr || moveContent->IsDestroyed()) {
        Log::Error(kNoContent + GetNode().GetName());
        return nullptr;
    }
    RecordOrigin();  // an effect shown before its Awake (inside an activation batch)
    return moveContent;
}

glm::vec3 PopupEffectMove::HiddenPosition() const {
    // With an origin y of 20 and a moveDistance of 800, the hidden y is 820.
    return {originPosition_.x, originPosition_.y + moveDistance, originPosition_.z};
}

void PopupEffectMove::Show(Action onComplete) {
    hideTween_.Kill();  // a hide still running would close the popup just shown again
    // Must come before HiddenPosition(), which relies on the origin Content() records.
    Node* content = Content();
    if (content == nullptr) {
        ActionUtils::Execute(onComplete);
        return;
    }
    content->SetLocalPosition(HiddenPosition());
    // OutBack overshoots the origin slightly before settling on it.
    Tweens::LocalMove(*content, originPosition_, UIConstants::SHOW_DURATION)
        .SetEase(Ease::OutBack)
        .OnComplete([onComplete] { ActionUtils::Execute(onComplete); });
}

void PopupEffectMove::Hide(Action onComplete) {
    Node* content = Content();
    if (content == nullptr) {
        ActionUtils::Execute(onComplete);
        return;
    }
    hideTween_ = Tweens::LocalMove(*content, HiddenPosition(), UIConstants::HIDE_DURATION)
                     .SetEase(Ease::InBack)
                     .OnComplete([onComplete] { ActionUtils::Execute(onComplete); });
}

}  // namespace cubefly
