// The promotion icon: shows the icon of one of our other apps, swaps it for
// another random pick every 30 seconds with a short fade, and opens the shown
// app's store page when tapped. Invisible until it has an icon to show, so an
// empty or missing catalogue leaves no trace on screen.
#pragma once

#include <memory>
#include <optional>

#include "crosspromotion/CrossPromotionGame.h"
#include "crosspromotion/InitDoneCallback.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/Weak.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace cubefly {

class GroupAlpha;
class Sprite;

class CrossPromotionIcon final : public Component {
public:
    static constexpr float kRotationSeconds = 30.0f;
    static constexpr float kFadeSeconds = 0.15f;

    // The image that shows the app's icon; set up in the scene.
    Image* icon = nullptr;

    // Bound to the icon's button: opens the shown app's store page.
    void ClickIcon();

    const std::optional<CrossPromotionGame>& GetGame() const { return game_; }
    bool IsLoading() const { return isLoading_; }
    bool IsHidden() const { return isHidden_; }
    bool HasRotationDelay() const;
    GroupAlpha* GetCanvasGroup() const { return canvasGroup_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadNewGame();
    void SetSpriteEffect(const CrossPromotionGame& game, const std::shared_ptr<Sprite>& sprite);
    void OnInitDone();
    // OnInitDone as the manager knows it; made afresh, it is the same callback.
    InitDoneCallback InitDoneHook();
    void ShowSprite(const CrossPromotionGame& game, const Sprite& sprite);
    // The icon image while it exists.
    Image* LiveIcon() const { return iconRef_.Get(); }

    Weak<Image> iconRef_;
    GroupAlpha* canvasGroup_ = nullptr;
    std::optional<CrossPromotionGame> game_;
    bool isLoading_ = false;
    bool isHidden_ = true;
    Tween tweener_;
    Sequence sequence_;
    RoutineHandle rotationDelay_;
};

}  // namespace cubefly
