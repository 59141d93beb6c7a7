/*
 * Reads and writes the player's progress as integers in the current run's preferences, each under
 * its own key. The IfNeed methods compare with the stored value first and write only an
 * improvement, so repeating such a call changes nothing, while IncreaseTotalScore adds on every
 * call.
 */
#include "game/UserData.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/RunContext.h"

namespace cubefly {

namespace {
Preferences& Store() {
    return RunContext::Current().Prefs();
}
}  // namespace

int UserData::GetTotalScore() {
    return Store().GetInt(TotalScoreKey, 0);
}

void UserData::IncreaseTotalScore(int change) {
    // Widened so that a huge total saturates instead of wrapping around.
    const long long sum = static_cast<long long>(GetTotalScore()) + change;
    // With 2147483000 stored, adding 1000 is kept as 2147483647; with 50 stored, adding -80 is
    // kept as 0.
    const long long clamped =
        sum < 0 ? 0 : std::min<long long>(sum, std::numeric_limits<int>::max());
    Store().SetInt(TotalScoreKey, static_cast<int>(clamped));
}

int UserData::GetHighScore() {
    return Store().GetInt(HighScoreKey, 0);
}

bool UserData::UpdateHighScoreIfNeed(int score) {
    // An equal score is no new record. A missing one reads as 0, so a first score of 0 stores
    // nothing and returns false.
    if (GetHighScore() >= score) {
        return false;
    }
    Store().SetInt(HighScoreKey, score);
    return true;
}

bool UserData::IsTutorialCompleted() {
    return Store().GetInt(TutorialCompletedKey, 0) == 1;
}

void UserData::SetTutorialCompleted() {
    Store().SetInt(TutorialCompletedKey, 1);
}

int UserData::GetHighestCompletedLevel() {
    return Store().GetInt(HighestCompletedLevelKey, 0);
}

void UserData::UpdateHighestCompletedLevelIfNeed(int completedLevel) {
    if (completedLevel > GetHighestCompletedLevel()) {
        Store().SetInt(HighestCompletedLevelKey, completedLevel);
    }
}

int UserData::GetThemeIndex() {
    return Store().GetInt(ThemeIndexKey, 0);
}

void UserData::SetThemeIndex(int themeIndex) {
    Store().SetInt(ThemeIndexKey, themeIndex);
}

int UserData::GetLevelBestScore(int level) {
    // Level 12 reads the key level_best_score_12; a negative record counts as 0.
    return std::max(0, Store().GetInt(fmt::format(LevelBestScoreKey, level), 0));
}

UserData::Rating UserData::GetLevelBestRating(int level) {
    const int stored = Store().GetInt(fmt::format(LevelBestRatingKey, level), 0);
    // A value out of the bands (a damaged record) reads as none.
    return stored >= static_cast<int>(Rating::Good) && stored <= static_cast<int>(Rating::Super)
               ? static_cast<Rating>(stored)
               : Rating::None;
}

void UserData::UpdateLevelBestIfNeed(int level, int score, Rating rating) {
    if (score > GetLevelBestScore(level)) {
        Store().SetInt(fmt::format(LevelBestScoreKey, level), score);
    }
    // Judged apart from the score: with 500 and Super stored, a win with 600 and Good changes only
    // the score.
    if (static_cast<int>(rating) > static_cast<int>(GetLevelBestRating(level))) {
        Store().SetInt(fmt::format(LevelBestRatingKey, level), static_cast<int>(rating));
    }
}

}  // namespace cubefly
