/*
 * Fills in the result of a level and counts its three scores up on screen. Show writes zeros and a
 * placeholder rating, stores the real scores as targets, and starts the effect, sound and fade for
 * a win or a loss. From then on Update moves each follow value toward its target and rewrites its
 * label, while a delayed call replaces the rating after a win. The buttons leave the panel by
 * asking the GameManager for a reload.
 */
#include "screens/EndPanel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "ads/AdManager.h"
#include "app/AudioManager.h"
#include "app/CoroutineUtils.h"
#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/UserData.h"
#include "platform/Random.h"
#include "screens/RatePopup.h"
#include "screens/RateUtils.h"
#include "screens/UIManager.h"

namespace cubefly {

namespace {

constexpr const char* kWinTitle = "COMPLETED";
constexpr const char* kLoseTitle = "GAME OVER";
constexpr const char* kNextLabel = "NEXT";
constexpr const char* kReplayLabel = "REPLAY";
constexpr const char* kRandomLevel = "LEVEL: RANDOM";
constexpr const char* kLevel = "LEVEL: {0}";
constexpr const char* kHardModeSuffix = " (HARD MODE)";
constexpr const char* kTotalScore = "TOTAL SCORE: {0}";
constexpr const char* kHighScore = "HIGH SCORE: {0}";
constexpr const char* kScore = "SCORE: {0}";
constexpr const char* kRating = "RATING: {0}";
constexpr const char* kNoRating = "---";
constexpr const char* kWinSound = "finish";
constexpr const char* kLoseSound = "gameover";
constexpr float kSoundVolume = 0.8f;

void SetLabel(Text* label, const std::string& text) {
    // Lets the scene leave out a label without a check at each caller.
    if (label != nullptr) {
        label->SetText(text);
    }
}

// Moves the shown value toward its target and writes it, rounded half to even.
void CountUp(double& follow, int target, float weight, Text* label, const char* format) {
    // Covers a share of the remaining distance, so the count slows as it nears the end: with
    // target 100 and weight 0.5 it goes 50, 75, 87.5. Once it is less than half a point away,
    // rounding already shows the target.
    follow += (static_cast<double>(target) - follow) * weight;
    // The format arrives as a parameter, so fmt can't check it at compile time and needs
    // fmt::runtime.
    SetLabel(label, fmt::format(fmt::runtime(format), static_cast<int>(std::nearbyint(follow))));
}

}  // namespace

void EndPanel::Show(bool isWin, const std::string& scoreRating) {
    GetNode().SetActive(true);
    shown_ = true;
    isWin_ = isWin;
    GameManager* game = GameManager::Instance();
    std::string level = kRandomLevel;
    if (game != nullptr && !game->IsRandomMode()) {
        level = fmt::format(kLevel, game->GetCurrentLevel());
    }
    if (game != nullptr && game->IsHardMode()) {
        level += kHardModeSuffix;
    }
    SetLabel(levelText, level);
    SetLabel(totalScoreText, fmt::format(kTotalScore, 0));
    SetLabel(highScoreText, fmt::format(kHighScore, 0));
    SetLabel(scoreText, fmt::format(kScore, 0));
    // After a loss this placeholder stays, as the delayed rating is set in the win branch.
    SetRating(kNoRating);
    // Targets for Update; the labels keep their zeros until its next call.
    totalScore = UserData::GetTotalScore();
    highScore = UserData::GetHighScore();
    score = game != nullptr ? game->GetScore() : 0;

    AudioManager* audio = AudioManager::Instance();
    const bool tutorial = game != nullptr && game->IsTutorial();
    if (isWin) {
        SetLabel(titleText, kWinTitle);
        // Drawn on every win, the tutorial's too, which always gets the first effect.
        const int pick = Random::Range(0, static_cast<int>(winEffects.size()));
        // Guards the tutorial's fixed index 0 as well as the drawn one.
        if (!winEffects.empty()) {
            winEffects[static_cast<size_t>(tutorial ? 0 : pick)]->SetActive(true);
        }
        if (audio != nullptr) {
            audio->PlaySound(kWinSound, kSoundVolume);
        }
        SetLabel(nextButtonText, kNextLabel);
        const int played = game != nullptr ? game->GetCurrentLevel() : 0;
        // The prompt comes after winning level 5 or 15, until the player has rated. Without a
        // GameManager, played is 0 and matches neither.
        if (!RateUtils::IsRated() &&
            (played == RatePromptLevels[0] || played == RatePromptLevels[1])) {
            if (UIManager* ui = UIManager::Instance()) {
                ui->ShowPopup<RatePopup>();
            }
        }
        // The rating is captured by value, because the caller's string may be gone when the delay
        // of 1.3 s ends.
        CoroutineUtils::Delay(this, RatingDelay, [this, scoreRating] { SetRating(scoreRating); });
    } else {
        SetLabel(titleText, kLoseTitle);
        if (!loseEffects.empty()) {
            loseEffects[0]->SetActive(true);
        }
        if (audio != nullptr) {
            audio->PlaySound(kLoseSound, kSoundVolume);
        }
        SetLabel(nextButtonText, kReplayLabel);
    }
    if (canvasGroup != nullptr) {
        canvasGroup->SetAlpha(0.0f);
        Tweens::Fade(*canvasGroup, 1.0f, FadeDuration).SetEase(Ease::InOutSine);
    }
    // The ad manager applies its own interval.
    if (!tutorial) {
        if (AdManager* ads = AdManager::Instance()) {
            ads->ShowInterstitial();
        }
    }
}

void EndPanel::SetRating(const std::string& rating) {
    SetLabel(scoreRatingText, fmt::format(kRating, rating));
}

void EndPanel::Update() {
    if (!shown_) {
        return;
    }
    // At a rate of 5, a frame of 0.1 s gives weight 0.5. A frame of 0.2 s or longer is held at 1,
    // which lands on the target instead of overshooting it.
    const float weight = std::clamp(CountUpRate * DeltaTime(), 0.0f, 1.0f);
    CountUp(followTotalScore, totalScore, weight, totalScoreText, kTotalScore);
    CountUp(followHighScore, highScore, weight, highScoreText, kHighScore);
    CountUp(followScore, score, weight, scoreText, kScore);
}

void EndPanel::Hide() {
    GetNode().SetActive(false);
}

void EndPanel::OnClickNext() {
    if (GameManager* game = GameManager::Instance()) {
        // The same button reads NEXT or REPLAY, and both reload the scene; the level to load isn't
        // chosen here.
        game->ReloadCurrentScene();
    }
}

void EndPanel::OnClickHome() {
    if (GameManager* game = GameManager::Instance()) {
        game->ReloadAndShowStartPanel();
    }
}

}  // namespace cubefly
