/*
 * Shows a random catalogue entry's picture and replaces it on a timer. OnEnable calls LoadNewGame
 * at once when the manager is ready, and otherwise leaves a callback with it. LoadNewGame starts
 * the next delay, picks a game and asks for its sprite, which SetSpriteEffect brings on screen.
 * isLoading_ keeps two loads from overlapping, and isHidden_ chooses between a first fade-in and a
 * swap.
 */
#include "crosspromotion/CrossPromotionIcon.h"

#include <string>

#include "crosspromotion/CrossPromotionManager.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/RunContext.h"
#include "engine/Weak.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace cubefly {

namespace {

// Waits out the rotation, then picks again. Owned by the icon, so it ends
// with the icon (or its node's deactivation).
Routine RotationDelay(CrossPromotionIcon* owner, void (*pick)(CrossPromotionIcon&)) {
    co_await WaitSeconds{CrossPromotionIcon::kRotationSeconds};
    pick(*owner);
}

}  // namespace

void CrossPromotionIcon::Awake() {
    iconRef_ = icon;
    canvasGroup_ = GetNode().GetComponent<GroupAlpha>();
    if (canvasGroup_ == nullptr) {
        canvasGroup_ = GetNode().AddComponent<GroupAlpha>();
    }
}

void CrossPromotionIcon::OnEnable() {
    if (iconRef_.IsEmpty()) {
        iconRef_ = icon;  // set after the component woke
    }
    // Each enabling starts invisible, so the next sprite takes the fade-in branch of
    // SetSpriteEffect, not the swap.
    canvasGroup_->SetAlpha(0.0f);
    isHidden_ = true;
    CrossPromotionManager* manager = CrossPromotionManager::Instance();
    if (manager == nullptr) {
        return;
    }
    if (manager->IsInitDone()) {
        LoadNewGame();
    } else {
        manager->AddInitDoneCallback(InitDoneHook());
    }
}

void CrossPromotionIcon::OnDisable() {
    // A fade may be cut off at any alpha here; OnEnable sets it back to 0.
    tweener_.Kill();
    tweener_.Reset();
    sequence_.Kill();
    sequence_.Reset();
    if (CrossPromotionManager* manager = CrossPromotionManager::Instance()) {
        manager->RemoveInitDoneCallback(InitDoneHook());
    }
}

InitDoneCallback CrossPromotionIcon::InitDoneHook() {
    return InitDoneCallback::Method(this, &CrossPromotionIcon::OnInitDone);
}

void CrossPromotionIcon::OnInitDone() {
    LoadNewGame();
}

bool CrossPromotionIcon::HasRotationDelay() const {
    return !rotationDelay_.IsEmpty() && GetEngine().Routines().IsRunning(rotationDelay_);
}

void CrossPromotionIcon::LoadNewGame() {
    if (isLoading_) {
        return;
    }
    // Must be set before LoadSprite: a sprite held in memory is delivered inside that call, which
    // clears the flag again.
    isLoading_ = true;
    if (rotationDelay_) {
        StopRoutine(rotationDelay_);
    }
    // The delay starts before the pick, so when no game is found below another try still follows.
    // The lambda is written inside a member because RotationDelay, a free function, cannot call
    // the private LoadNewGame.
    rotationDelay_ =
        StartRoutine(RotationDelay(this, [](CrossPromotionIcon& owner) { owner.LoadNewGame(); }));

    CrossPromotionManager* manager = CrossPromotionManager::Instance();
    std::optional<CrossPromotionGame> picked =
        manager != nullptr ? manager->RandomGame() : std::nullopt;
    if (!picked) {
        isLoading_ = false;
        return;
    }
    const Weak<CrossPromotionIcon> self(this);
    const CrossPromotionGame game = *picked;
    manager->LoadSprite(
        game.icon,
        [self, game](std::shared_ptr<Sprite> sprite) {
            CrossPromotionIcon* owner = self.Get();
            if (owner == nullptr) {
                return;
            }
            if (owner->LiveIcon() != nullptr && sprite != nullptr) {
                owner->SetSpriteEffect(game, sprite);
            }
            // Cleared even when nothing could be shown; otherwise LoadNewGame would return early
            // from then on.
            owner->isLoading_ = false;
        },
        [self](std::string) {
            if (CrossPromotionIcon* owner = self.Get()) {
                owner->isLoading_ = false;
            }
        });
}

void CrossPromotionIcon::ShowSprite(const CrossPromotionGame& game, const Sprite& sprite) {
    // Set together with the picture, so a tap opens the store page of the app on screen, not of
    // one still waiting for its fade.
    game_ = game;
    if (Image* image = LiveIcon()) {
        image->SetSprite(sprite.Name());
    }
}

void CrossPromotionIcon::SetSpriteEffect(const CrossPromotionGame& game,
                                         const std::shared_ptr<Sprite>& sprite) {
    if (LiveIcon() == nullptr || sprite == nullptr || sprite->IsDestroyed()) {
        return;
    }
    if (isHidden_) {
        isHidden_ = false;
        ShowSprite(game, *sprite);
        tweener_ = Tweens::Fade(*canvasGroup_, 1.0f, kFadeSeconds);
        return;
    }
    const Weak<CrossPromotionIcon> self(this);
    const Weak<Image> image = iconRef_;
    const std::weak_ptr<Sprite> weakSprite = sprite;
    // A swap takes 0.15 s out and 0.15 s in, with the picture changed at alpha 0. The image or
    // sprite may be gone by then, so the callback checks again; if one is, game_ stays as it was.
    sequence_ = GetEngine()
                    .Tweens()
                    .CreateSequence()
                    .Append(Tweens::Fade(*canvasGroup_, 0.0f, kFadeSeconds))
                    .AppendCallback([self, image, weakSprite, game] {
                        const std::shared_ptr<Sprite> shown = weakSprite.lock();
                        CrossPromotionIcon* owner = self.Get();
                        if (owner != nullptr && image.Get() != nullptr && shown != nullptr &&
                            !shown->IsDestroyed()) {
                            owner->ShowSprite(game, *shown);
                        }
                    })
                    .Append(Tweens::Fade(*canvasGroup_, 1.0f, kFadeSeconds));
}

void CrossPromotionIcon::ClickIcon() {
    const Image* image = LiveIcon();
    // game_ is empty until the first ShowSprite, so a tap before that does nothing.
    if (!game_ || image == nullptr || !image->IsEnabled()) {
        return;
    }
    GetEngine().Context().GetDevice().OpenStorePage(game_->storeId());
}

}  // namespace cubefly
