// The player's progress and scores in the preferences store. Every call reads
// the store; nothing is cached.
#pragma once

namespace cubefly {

class UserData {
public:
    UserData() = delete;

    static constexpr const char* TotalScoreKey = "total_score";
    static constexpr const char* HighScoreKey = "high_score";
    static constexpr const char* TutorialCompletedKey = "is_tutorial_completed";
    static constexpr const char* HighestCompletedLevelKey = "highest_completed_level";
    static constexpr const char* ThemeIndexKey = "theme_index";
    // A numbered level's best, by its number: the best score and the best
    // rating band (below) it was won with. A level won before these were kept
    // has neither.
    static constexpr const char* LevelBestScoreKey = "level_best_score_{0}";
    static constexpr const char* LevelBestRatingKey = "level_best_rating_{0}";

    // The rating bands of a win, worst to best; None: never won with one kept.
    enum class Rating { None = 0, Good = 1, VeryGood = 2, Super = 3 };

    static int GetTotalScore();
    // Never stored below 0.
    static void IncreaseTotalScore(int change);
    static int GetHighScore();
    // Stores the score and answers true only when it beats the stored one.
    static bool UpdateHighScoreIfNeed(int score);
    static bool IsTutorialCompleted();
    static void SetTutorialCompleted();
    static int GetHighestCompletedLevel();
    static void UpdateHighestCompletedLevelIfNeed(int completedLevel);
    static int GetThemeIndex();
    static void SetThemeIndex(int themeIndex);

    // 0 when there is none.
    static int GetLevelBestScore(int level);
    static Rating GetLevelBestRating(int level);
    // Keeps the higher of the stored and the given score, and likewise the
    // better rating (the two may come from different wins).
    static void UpdateLevelBestIfNeed(int level, int score, Rating rating);
};

}  // namespace cubefly
