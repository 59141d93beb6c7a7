/*
 * Flips the switch and brings knob and track into line, either at once or through two tweens of
 * equal length. Both targets are derived from isOn_. A press raises isTweening_, and only the end
 * of the colour tween lowers it.
 */
#include "screens/UISwitch.h"

#include <glm/common.hpp>

#include "app/ActionUtils.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace cubefly {

void UISwitch::SetStatus(bool isOn) {
    isOn_ = isOn;
    UpdateCurrentStatus();
}

void UISwitch::UpdateCurrentStatus() {
    if (circle != nullptr) {
        circle->GetNode().AddRect().anchoredPosition = {GetTargetX(), 0.0f};
    }
    if (border != nullptr) {
        border->SetColor(GetTargetColor());
    }
}

void UISwitch::OnClick() {
    if (isTweening_) {
        return;
    }
    isTweening_ = true;
    isOn_ = !isOn_;
    // The knob's rest place is its anchored position, so the move animates that.
    if (circle != nullptr) {
        Tweens::AnchorPosX(circle->GetNode(), GetTargetX(), ToggleDuration)
            .SetEase(Ease::InOutSine);
    }
    const Weak<Image> track(border);
    // Without a track the tween still runs, between two equal colours, because its completion is
    // what reports the change and ends the press.
    const Color from = border != nullptr ? border->GetColor() : GetTargetColor();
    const Color to = GetTargetColor();
    Tweens::Float(GetEngine(), 0.0f, 1.0f, ToggleDuration,
                  [track, from, to](float t) {
                      if (Image* live = track.Get()) {
                          live->SetColor(glm::mix(from, to, t));
                      }
                  })
        .SetEase(Ease::InOutSine)
        .SetTarget(this)
        .OnComplete([this] {
            // Called while the flag is still up, so a press made from inside onChange is dropped.
            ActionUtils::Execute(onChange, isOn_);
            isTweening_ = false;
        });
}

}  // namespace cubefly
