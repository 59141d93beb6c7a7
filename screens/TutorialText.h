// A caption that fades in at a given height and fades out again.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/tween/Tween.h"

namespace cubefly {

class GroupAlpha;
class Text;

class TutorialText final : public Component {
public:
    static constexpr float FadeDuration = 0.2f;

    // Set in the scene.
    Text* text = nullptr;
    GroupAlpha* canvasGroup = nullptr;

    // Activates the caption with `message` at anchored position (0, y) and
    // fades it in.
    void Show(float y, const std::string& message);
    // Fades it out, then deactivates its node.
    void Hide();

private:
    Tween fade_;
};

}  // namespace cubefly
