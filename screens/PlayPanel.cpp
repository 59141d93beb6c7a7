/*
 * Runs the display and buttons shown during play. Show sets up what depends on the level and mode,
 * and the Update methods other than UpdateHintButton are given or fetch fresh values for the error
 * limit and the countdown. The button handlers hold little state of their own: they pass the press
 * to the GameManager, HintManager or UIManager, and do nothing when the one they need is absent.
 * Leaving and replaying also handle the ad and, for a random level, what must outlast the reload.
 */
#include "screens/PlayPanel.h"

#include <fmt/format.h>

#include <cmath>

#include "ads/AdManager.h"
#include "engine/Engine.h"
#include "engine/GroupAlpha.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/HintManager.h"
#include "game/UserData.h"
#include "screens/ColorPanel.h"
#include "screens/HintVideoPopup.h"
#include "screens/RatePopup.h"
#include "screens/RateUtils.h"
#include "screens/SettingPopup.h"
#include "screens/UIManager.h"
#include "screens/VideoRewardPopup.h"

namespace cubefly {

namespace {

constexpr const char* kRandomLabel = "RANDOM";
constexpr const char* kLevelLabel = "LEVEL {0}";
constexpr const char* kErrorLabel = "ERROR LIMIT: {0}";
// Both numbers are padded to two digits: 1 and 5 give 01:05.
constexpr const char* kTimeLabel = "HARD MODE: {0:02}:{1:02}";
constexpr int kWarnErrors = 2;
constexpr int kWarnSeconds = 10;
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void PlayPanel::Start() {
    if (colorPanel != nullptr) {
        colorPanel->Init();
    }
}

void PlayPanel::OnClickShowColorPanel() {
    if (colorPanel != nullptr) {
        colorPanel->Show();
    }
}

void PlayPanel::Show() {
    GetNode().SetActive(true);
    if (totalScoreTxt != nullptr) {
        totalScoreTxt->SetText(std::to_string(UserData::GetTotalScore()));
    }
    // Never shown again by the panel once the player has rated.
    if (rateButton != nullptr && RateUtils::IsRated()) {
        rateButton->SetActive(false);
    }
    if (canvasGroup != nullptr) {
        canvasGroup->SetAlpha(0.0f);
        Tweens::Fade(*canvasGroup, 1.0f, FadeDuration);
    }
    GameManager* game = GameManager::Instance();
    // The score, rate button and fade above work without a GameManager; the rest of the setup
    // needs one.
    if (game == nullptr) {
        return;
    }
    if (levelText != nullptr) {
        // A level replayed from the level map is named as itself.
        const int level = game->IsChosenLevel() ? game->GetCurrentLevel() : game->GetTargetLevel();
        levelText->SetText(game->IsRandomMode() ? kRandomLabel : fmt::format(kLevelLabel, level));
    }
    if (timeText != nullptr) {
        timeText->GetNode().SetActive(game->IsHardMode());
    }
    if (levelComingSoon != nullptr) {
        levelComingSoon->SetActive(game->IsMaxLevel());
    }
    if (hintButton != nullptr) {
        hintButton->SetActive(!game->IsTutorial());
    }
    UpdateHintButton();
}

void PlayPanel::UpdateHintButton() {
    if (hintVideoMark == nullptr) {
        return;
    }
    const HintManager* hints = HintManager::Instance();
    // The video mark tells the player that the next hint costs a video. It follows the same
    // HasHint test as OnClickHint, so the two must change together.
    hintVideoMark->SetActive(hints != nullptr && !hints->HasHint());
}

void PlayPanel::Hide() {
    GetNode().SetActive(false);
}

void PlayPanel::UpdateInvalidMoveLimit() {
    GameManager* game = GameManager::Instance();
    if (game == nullptr || invalidMoveLimitText == nullptr) {
        return;
    }
    const int left = game->GetInvalidMoveLimit();
    invalidMoveLimitText->SetText(fmt::format(kErrorLabel, left));
    // White above 2, red at 2 or fewer. Colour and warning are set on each call, so both go back
    // if the limit rises again.
    invalidMoveLimitText->SetColor(left > kWarnErrors ? kWhite : redColor);
    if (invalidMoveLimitWarning != nullptr) {
        invalidMoveLimitWarning->SetActive(left <= kWarnErrors);
    }
}

void PlayPanel::InvalidMoveLimitEffect() {
    if (invalidMoveLimitText == nullptr) {
        return;
    }
    // Ends a pulse still running, so that two sequences don't pull at the same scale. The new one
    // finishes at 1 wherever the old one stopped.
    invalidMoveLimitEffectSequence.Kill();
    Node& label = invalidMoveLimitText->GetNode();
    invalidMoveLimitEffectSequence =
        GetEngine()
            .Tweens()
            .CreateSequence()
            .Append(Tweens::Scale(label, 1.5f, 0.1f).SetEase(Ease::OutQuart))
            .AppendInterval(0.15f)
            .Append(Tweens::Scale(label, 1.0f, 0.15f).SetEase(Ease::InSine));
}

void PlayPanel::UpdateTime(float second) {
    if (timeText == nullptr) {
        return;
    }
    const int minutes = static_cast<int>(std::floor(second / 60.0f));
    // Rounded on its own, halves to even, as the countdown has always shown.
    const int seconds = static_cast<int>(std::nearbyint(std::fmod(second, 60.0f)));
    timeText->SetText(fmt::format(kTimeLabel, minutes, seconds));
    // Tests the rounded seconds, so the warning comes with the displayed 10, at 10.5 s left. This
    // method switches the red and the warning on but not off.
    if (minutes == 0 && seconds <= kWarnSeconds) {
        timeText->SetColor(redColor);
        if (timeWarning != nullptr) {
            timeWarning->SetActive(true);
        }
    }
}

void PlayPanel::MoveDown(Text* label, float delay) {
    if (label == nullptr) {
        return;
    }
    // The target is a fixed height, not a step, so a second call ends at the same place. The two
    // labels wait 0.3 s and 0.4 s, which makes them drop one after the other.
    GetEngine().Tweens().CreateSequence().AppendInterval(delay).Append(
        Tweens::AnchorPosY(label->GetNode(), MoveDownY, 0.3f).SetEase(Ease::OutBack));
}

void PlayPanel::MoveDownInvalidMoveLimit() {
    MoveDown(invalidMoveLimitText, 0.4f);
}

void PlayPanel::MoveDownTimeLimit() {
    MoveDown(timeText, 0.3f);
}

void PlayPanel::OnClickDarkBg() {
    if (GameManager* game = GameManager::Instance()) {
        game->ToggleDarkBg();
    }
}

void PlayPanel::OnClickZoonIn() {
    if (GameManager* game = GameManager::Instance()) {
        game->ZoomIn();
    }
}

void PlayPanel::OnClickZoomOut() {
    if (GameManager* game = GameManager::Instance()) {
        game->ZoomOut();
    }
}

void PlayPanel::OnClickResetTransform() {
    if (GameManager* game = GameManager::Instance()) {
        game->ResetTransform();
    }
}

}  // namespace cubefly

namespace cubefly {

void PlayPanel::OnClickSetting() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowPopup<SettingPopup>();
    }
}

void PlayPanel::OnClickRate() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowPopup<RatePopup>();
    }
}

void PlayPanel::OnClickHome() {
    GameManager* game = GameManager::Instance();
    // The tutorial can't be left with this button, nor restarted with the reload button.
    if (game == nullptr || game->IsTutorial()) {
        return;
    }
    game->ReloadAndShowStartPanel();
    // The reload is carried out at the end of the frame: the state is still the level's.
    if (game->IsGamePlaying()) {
        if (AdManager* ads = AdManager::Instance()) {
            ads->ShowInterstitial();
        }
    }
}

void PlayPanel::OnClickReload() {
    GameManager* game = GameManager::Instance();
    UIManager* ui = UIManager::Instance();
    if (game == nullptr || game->IsTutorial() || ui == nullptr) {
        return;
    }
    // The question may still be open when the GameManager goes away, so the callback holds a weak
    // reference and checks it again.
    const Weak<GameManager> manager(game);
    ui->ShowConfirm(ReplayQuestion,
                    [manager] {
                        GameManager* current = manager.Get();
                        if (current == nullptr) {
                            return;
                        }
                        if (AdManager* ads = AdManager::Instance()) {
                            ads->ShowInterstitial();
                        }
                        // A confirmed replay plays the same level again, random or not.
                        if (current->IsRandomMode()) {
                            // A static member, so the level number outlives this GameManager. It
                            // has to be set before the reload is asked for.
                            GameManager::replayRandomLevel = current->GetCurrentLevel();
                        }
                        current->ReloadCurrentScene();
                    },
                    {});
}

void PlayPanel::OnClickAddInvalidMoveLimit() {
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowPopup<VideoRewardPopup>();
    }
}

void PlayPanel::OnClickHint() {
    HintManager* hints = HintManager::Instance();
    // CanHint decides whether a hint is possible at all right now, before a free one is used or a
    // video offered.
    if (hints == nullptr || !hints->CanHint()) {
        return;
    }
    // A hint in hand is used at once; without one, the popup offers a video for another.
    if (hints->HasHint()) {
        hints->UseHint();
    } else if (UIManager* ui = UIManager::Instance()) {
        ui->ShowPopup<HintVideoPopup>();
    }
}

}  // namespace cubefly
