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
};

}  // namespace cubefly
