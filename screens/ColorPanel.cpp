/*
 * Shows the stored theme choice as check marks and writes a new one back through UserData. Init
 * builds the buttons from the game's themes; a press then stores the index, refreshes the marks
 * and asks the game to change theme. Show also leaves a request that the next Update uses to keep
 * the block above the sheet, and OnDisable withdraws it.
 */
#include "screens/ColorPanel.h"

#include "analytics/Analytics.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ui/RectLayout.h"
#include "game/Constants.h"
#include "game/GameManager.h"
#include "game/UserData.h"
#include "screens/ColorButton.h"

namespace cubefly {

namespace {

// The room kept between the block and the sheet, as a share of the screen's height.
constexpr float kBlockGapShare = 0.02f;

}  // namespace

void ColorPanel::Init() {
    CreateColorButtons();
}

void ColorPanel::Show() {
    GetNode().SetActive(true);
    // Kept for OnClickClose, which compares it with the choice at closing.
    oldThemeIndex = UserData::GetThemeIndex();
    // Once the sheet has taken its place above the banner, in this frame's update.
    keepBlockAbovePending_ = true;
}

void ColorPanel::Update() {
    if (!keepBlockAbovePending_) {
        return;
    }
    // Cleared before the checks, so the request is tried once per Show even when the game or the
    // sheet's area is absent.
    keepBlockAbovePending_ = false;
    GameManager* game = GameManager::Instance();
    const auto area = sheet != nullptr ? RectLayout::ScreenArea(*sheet) : std::nullopt;
    if (game != nullptr && area) {
        // On a screen 1920 pixels high the gap is 38.4 pixels, added to the sheet's top edge.
        const float gap = static_cast<float>(GetEngine().GetScreenSize().y) * kBlockGapShare;
        game->KeepBlockAbove(area->max.y + gap);
    }
}

void ColorPanel::OnDisable() {
    // A panel disabled before its Update would otherwise still move the view when enabled again.
    keepBlockAbovePending_ = false;
    if (GameManager* game = GameManager::Instance()) {
        game->ReleaseBlockView();
    }
}

void ColorPanel::OnClickRandom() {
    if (randomCheckMark != nullptr && randomCheckMark->IsActiveSelf()) {
        return;  // already random: no new random theme
    }
    UserData::SetThemeIndex(Constants::RandomThemeIndex);
    UpdateButtonsSelected();
    if (GameManager* game = GameManager::Instance()) {
        game->ChangeTheme();
    }
}

void ColorPanel::OnClickClose() {
    GetNode().SetActive(false);
    const int themeIndex = UserData::GetThemeIndex();
    // Only the final choice counts: going from theme 1 to 2 and back to 1 reports nothing.
    if (themeIndex != oldThemeIndex) {
        Analytics::SelectTheme(themeIndex);
    }
}

void ColorPanel::CreateColorButtons() {
    // Forgets the old pointers only; the button nodes themselves are not destroyed here.
    colorButtons.clear();
    GameManager* game = GameManager::Instance();
    if (game == nullptr || colorButtonsParent == nullptr || !colorButtonPrefab) {
        return;
    }
    const auto& themes = game->GetThemes();
    // Wired before any of them wakes, like a template copy.
    Engine::ActivationBatch batch(GetEngine());
    for (int i = 0; i < static_cast<int>(themes.size()); ++i) {
        ColorButton* button = colorButtonPrefab(*colorButtonsParent);
        button->Init(i, themes[static_cast<size_t>(i)]);
        // The button holds a weak reference, so a press after the panel has gone does nothing.
        const Weak<ColorPanel> self(this);
        button->onTouch = [self](int themeIndex) {
            if (ColorPanel* panel = self.Get()) {
                panel->OnTouchColorButton(themeIndex);
            }
        };
        colorButtons.push_back(button);
    }
    UpdateButtonsSelected();
}

void ColorPanel::UpdateButtonsSelected() {
    const int stored = UserData::GetThemeIndex();
    const bool random = stored == Constants::RandomThemeIndex;
    for (size_t i = 0; i < colorButtons.size(); ++i) {
        // The stored value is either a theme's index or the random marker, so a random choice
        // leaves all theme buttons unmarked.
        colorButtons[i]->SetSelected(!random && stored == static_cast<int>(i));
    }
    if (randomCheckMark != nullptr) {
        randomCheckMark->SetActive(random);
    }
}

void ColorPanel::OnTouchColorButton(int themeIndex) {
    // Stored first, because the refresh reads the choice back from UserData and ChangeTheme is
    // given no index.
    UserData::SetThemeIndex(themeIndex);
    UpdateButtonsSelected();
    if (GameManager* game = GameManager::Instance()) {
        game->ChangeTheme();
    }
}

}  // namespace cubefly
