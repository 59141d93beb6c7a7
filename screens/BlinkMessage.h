// A banner message that fades in, blinks its label ten times and fades out;
// the game shows "COMPLETED" with it when a level is won. A new Show in any
// state restarts the animation from the beginning.
#pragma once

#include <optional>
#include <string>

#include "app/CoroutineAction.h"
#include "engine/Component.h"
#include "engine/tween/Sequence.h"
#include "game/IBlinkMessage.h"

namespace cubefly {

class GroupAlpha;
class Text;

class BlinkMessage final : public Component, public IBlinkMessage {
public:
    static constexpr float BlinkInterval = 0.15f;
    static constexpr int BlinkFlips = 10;
    static constexpr float FadeInDuration = 0.3f;
    static constexpr float FadeOutDuration = 0.3f;

    // Set in the scene: the message's group alpha and its label.
    GroupAlpha* canvasGroup = nullptr;
    Text* text = nullptr;

    void Show(const std::string& message) override;

    int GetBlinkCount() const { return blinkCount_; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void StopAll();
    void BlinkStep();

    std::optional<CoroutineAction> blinkAction_;  // empty until the first blink
    Sequence sequence_;                           // empty until the first show
    int blinkCount_ = 0;
};

}  // namespace cubefly
