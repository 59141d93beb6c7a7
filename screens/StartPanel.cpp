/*
 * Fills and fades in the start panel, and leads from it to a game or the level map. The start and
 * random buttons differ only in the flag they pass to InitGame.
 */
#include "screens/StartPanel.h"

#include "engine/GroupAlpha.h"
#include "engine/Node.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/SettingUtils.h"
#include "game/UserData.h"
#include "screens/LevelMapPanel.h"
#include "screens/UISwitch.h"

namespace cubefly {

void StartPanel::Show(const std::string& levelInfoText) {
    // Kept for Reopen, which passes this very field back in; the assignment to itself leaves the
    // string as it is.
    levelInfoText_ = levelInfoText;
    GetNode().SetActive(true);
    if (totalScoreText != nullptr) {
        totalScoreText->SetText(std::to_string(UserData::GetTotalScore()));
    }
    if (levelInfo != nullptr) {
        levelInfo->SetText(levelInfoText);
    }
    if (canvasGroup != nullptr) {
        // Set on each show, since the last fade left the group at 1.
        canvasGroup->SetAlpha(0.0f);
        Tweens::Fade(*canvasGroup, 1.0f, FadeDuration).SetEase(Ease::InOutSine);
    }
    if (hardModeSwitch != nullptr) {
        hardModeSwitch->SetStatus(SettingUtils::IsHardMode());
        // Read by the game when the next level is set up.
        hardModeSwitch->onChange = [](bool on) { SettingUtils::SetHardMode(on); };
    }
}

void StartPanel::Hide() {
    GetNode().SetActive(false);
}

void StartPanel::OnClickStartGame() {
    Hide();
    if (GameManager* game = GameManager::Instance()) {
        game->InitGame(false);
    }
}

void StartPanel::OnClickRandom() {
    Hide();
    if (GameManager* game = GameManager::Instance()) {
        game->InitGame(true);
    }
}

void StartPanel::OnClickLevels() {
    // Checked before hiding, so that without a map the panel stays up instead of leaving nothing
    // in its place.
    if (levelMap == nullptr) {
        return;
    }
    Hide();
    levelMap->Show();
}

void StartPanel::Reopen() {
    // The score and the hard mode switch are read afresh; only the level text is the remembered
    // one, empty if Show has not run yet.
    Show(levelInfoText_);
}

}  // namespace cubefly
