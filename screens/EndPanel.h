// The result screen after a level: the title, the level line, the total
// score, high score and level score counted up from zero, the rating shown a
// moment later, and the next (or replay) and home buttons.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/IEndPanel.h"

namespace cubefly {

class GroupAlpha;
class Node;
class Text;

class EndPanel final : public Component, public IEndPanel {
public:
    static constexpr float RatingDelay = 1.3f;
    static constexpr float FadeDuration = 0.15f;
    static constexpr float CountUpRate = 5.0f;

    // Set in the scene.
    Text* titleText = nullptr;
    Text* levelText = nullptr;
    Text* totalScoreText = nullptr;
    Text* highScoreText = nullptr;
    Text* scoreText = nullptr;
    Text* scoreRatingText = nullptr;
    Text* nextButtonText = nullptr;
    GroupAlpha* canvasGroup = nullptr;
    std::vector<Node*> winEffects;   // at least one; the tutorial always gets the first
    std::vector<Node*> loseEffects;  // at least one
    static constexpr int RatePromptLevels[] = {5, 15};

    void Show(bool isWin, const std::string& scoreRating) override;
    void Hide() override;
    void OnClickNext();
    void OnClickHome();

    bool IsShown() const { return shown_; }
    bool IsWin() const { return isWin_; }

protected:
    void Update() override;

private:
    void SetRating(const std::string& rating);

    // The shown values, counting toward the scores; doubles hold every int, so a
    // count ends on its score whatever its size.
    int totalScore = 0;
    double followTotalScore = 0.0;
    int highScore = 0;
    double followHighScore = 0.0;
    int score = 0;
    double followScore = 0.0;
    bool shown_ = false;
    bool isWin_ = false;
};

}  // namespace cubefly
