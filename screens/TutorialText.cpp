/*
 * Fades the caption in and out through one tween handle, fade_, which both Show and Hide kill
 * before starting their own, so two fades never compete for the alpha.
 */
#include "screens/TutorialText.h"

#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace cubefly {

void TutorialText::Show(float y, const std::string& message) {
    // A hide still fading would deactivate the caption shown again.
    fade_.Kill();
    GetNode().SetActive(true);
    if (text != nullptr) {
        text->SetText(message);
    }
    if (canvasGroup != nullptr) {
        // A caption caught halfway through a hide jumps to transparent here and fades in from
        // zero.
        canvasGroup->SetAlpha(0.0f);
        fade_ = Tweens::Fade(*canvasGroup, 1.0f, FadeDuration).SetEase(Ease::InOutSine);
    }
    GetNode().AddRect().anchoredPosition = {0.0f, y};
}

void TutorialText::Hide() {
    fade_.Kill();
    if (canvasGroup == nullptr) {
        GetNode().SetActive(false);
        return;
    }
    // The node may be destroyed before the fade ends, so the callback holds it weakly.
    const Weak<Node> node(&GetNode());
    fade_ =
        Tweens::Fade(*canvasGroup, 0.0f, FadeDuration).SetEase(Ease::InOutSine).OnComplete([node] {
            if (Node* live = node.Get()) {
                live->SetActive(false);
            }
        });
}

}  // namespace cubefly
