/*
 * Runs the message as two tween sequences with a repeating action between them. Show stops
 * whatever is running and starts the fade-in, whose last callback starts the repeat; BlinkStep
 * flips the label and, after the last flip, stops the repeat and starts the fade-out.
 */
#include "screens/BlinkMessage.h"

#include "app/CoroutineUtils.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"

namespace cubefly {

void BlinkMessage::Start() {
    if (canvasGroup != nullptr) {
        canvasGroup->SetAlpha(0.0f);  // invisible until shown
    }
}

void BlinkMessage::OnDestroy() {
    StopAll();
}

// Both are stopped because either may be the running stage: the sequence during the fades, the
// action during the blinking.
void BlinkMessage::StopAll() {
    if (blinkAction_) {
        blinkAction_->Stop();
    }
    sequence_.Kill();
}

void BlinkMessage::Show(const std::string& message) {
    StopAll();
    if (text != nullptr) {
        // An interrupted blink may have left the label switched off.
        text->SetEnabled(true);
        text->SetText(message);
    }
    blinkCount_ = 0;
    if (canvasGroup == nullptr) {
        return;
    }
    canvasGroup->SetAlpha(0.0f);
    sequence_ = GetEngine()
                    .Tweens()
                    .CreateSequence()
                    .Append(Tweens::Fade(*canvasGroup, 1.0f, FadeInDuration).SetEase(Ease::OutQuad))
                    .AppendInterval(BlinkInterval)
                    .AppendCallback([this] {
                        blinkAction_ =
                            CoroutineUtils::Repeat(this, BlinkInterval, [this] { BlinkStep(); });
                    })
                    .SetTarget(this);
}

void BlinkMessage::BlinkStep() {
    if (text != nullptr) {
        text->SetEnabled(!text->IsEnabled());
    }
    ++blinkCount_;
    // BlinkFlips is even, so the label that Show switched on is on again for the fade-out.
    if (blinkCount_ < BlinkFlips) {
        return;
    }
    blinkAction_->Stop();
    sequence_ = GetEngine()
                    .Tweens()
                    .CreateSequence()
                    .AppendInterval(BlinkInterval)
                    .Append(Tweens::Fade(*canvasGroup, 0.0f, FadeOutDuration).SetEase(Ease::InQuad))
                    .SetTarget(this);
}

}  // namespace cubefly
