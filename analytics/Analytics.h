// The game's own analytics events, sent straight to the analytics SDK.
#pragma once

#include <string>

namespace cubefly {

class Analytics {
public:
    Analytics() = delete;

    static constexpr const char* kGameEndEvent = "game_end";
    static constexpr const char* kSelectThemeEvent = "select_theme";
    static constexpr const char* kUseHintEvent = "use_hint";
    static constexpr const char* kSelectLevelEvent = "select_level";
    static constexpr const char* kResultWin = "win";
    static constexpr const char* kResultLose = "lose";

    // The end of a numbered level (not sent for random levels: the caller decides).
    // The durations are widened to double exactly, without rounding.
    static void GameEnd(int level, int score, const std::string& result, float gameDuration,
                        float averageMoveDuration, bool isHardMode);
    // A changed theme: its index, or the random-themes index.
    static void SelectTheme(int themeIndex);
    // A hint shown on a numbered level (the caller leaves out random ones):
    // the level, and 1 when a rewarded video earned it, else 0.
    static void UseHint(int level, bool fromVideo);
    // A numbered level chosen on the level map to play: its number.
    static void SelectLevel(int level);
};

}  // namespace cubefly
