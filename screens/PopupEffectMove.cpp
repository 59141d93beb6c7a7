/*
 * Slides the popup's content between its recorded rest position and a point above it, passing the
 * tween to the base's Animate. Missing or destroyed content is logged, and Animate then gets an
 * empty tween.
 */
#include "screens/PopupEffectMove.h"

#include <string>
#include <utility>

#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "platform/Log.h"
#include "screens/UIConstants.h"

namespace cubefly {

namespace {

const std::string kNoContent = "Popup move has no content to move, it completes at once: ";

}  // namespace

void PopupEffectMove::RecordOrigin() {
    // Only the first call records. Show and Hide move the content, so a later reading could take a
    // displaced position for the rest.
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
    // Derived from the rest, not from the current position: a rest y of 20 with a distance of 500
    // hides at 520 however often it is shown.
    return {originPosition_.x, originPosition_.y + moveDistance, originPosition_.z};
}

void PopupEffectMove::Show(Action onComplete) {
    Tween move;
    if (Node* content = Content()) {
        content->SetLocalPosition(HiddenPosition());
        move = Tweens::LocalMove(*content, originPosition_, UIConstants::SHOW_DURATION)
                   .SetEase(Ease::OutBack);
    }
    Animate(true, move, std::move(onComplete));
}

void PopupEffectMove::Hide(Action onComplete) {
    Tween move;
    if (Node* content = Content()) {
        move = Tweens::LocalMove(*content, HiddenPosition(), UIConstants::HIDE_DURATION)
                   .SetEase(Ease::InBack);
    }
    Animate(false, move, std::move(onComplete));
}

}  // namespace cubefly
