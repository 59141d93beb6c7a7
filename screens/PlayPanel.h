// The heads-up display during a level: total score, level name, remaining
// errors (with a pop on every change), the hard-mode countdown, the hint
// button (not in the tutorial; it carries a video mark once the next hint
// takes a video), and the view buttons (dark background, zoom, reset). A warning (two errors or
// fewer left, the last ten seconds) turns its label red and shows its warning mark, so that it does
// not rest on colour alone.
#pragma once

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/tween/Sequence.h"
#include "game/IPlayPanel.h"

namespace cubefly {

class ColorPanel;
class GroupAlpha;
class Node;
class Text;

class PlayPanel final : public Component, public IPlayPanel {
public:
    static constexpr float FadeDuration = 0.3f;
    static constexpr float MoveDownY = -960.0f;

    // Set in the scene.
    Text* totalScoreTxt = nullptr;
    Text* levelText = nullptr;
    GroupAlpha* canvasGroup = nullptr;
    Text* invalidMoveLimitText = nullptr;
    Text* timeText = nullptr;
    Color redColor{0.93f, 0.26f, 0.23f, 1.0f};
    Node* levelComingSoon = nullptr;
    // Shown with the red of a warning (may be null).
    Node* invalidMoveLimitWarning = nullptr;
    Node* timeWarning = nullptr;
    Node* rateButton = nullptr;
    ColorPanel* colorPanel = nullptr;
    Node* hintButton = nullptr;
    Node* hintVideoMark = nullptr;  // shown while the next hint takes a video

    void Show() override;
    void Hide() override;
    void UpdateInvalidMoveLimit() override;
    void InvalidMoveLimitEffect() override;
    void UpdateTime(float second) override;
    void MoveDownInvalidMoveLimit() override;
    void MoveDownTimeLimit() override;

    void OnClickDarkBg();
    void OnClickZoonIn();
    void OnClickZoomOut();
    void OnClickResetTransform();
    void OnClickShowColorPanel();
    void OnClickSetting();
    void OnClickRate();
    void OnClickHome();
    void OnClickReload();
    void OnClickAddInvalidMoveLimit();
    // Shows a hint in hand, or offers a video for one; nothing while a hint shows.
    void OnClickHint();
    // The hint button as the hints in hand are (the hint manager tells of changes).
    void UpdateHintButton();

    static constexpr const char* ReplayQuestion = "Do you want to replay the level?";

    const Sequence& GetInvalidMoveLimitEffect() const { return invalidMoveLimitEffectSequence; }

protected:
    // The theme buttons exist before the picker is first opened.
    void Start() override;

private:
    void MoveDown(Text* label, float delay);

    Sequence invalidMoveLimitEffectSequence;
};

}  // namespace cubefly
