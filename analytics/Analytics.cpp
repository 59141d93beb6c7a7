/*
 * Turns each game event into one LogEvent call on the analytics SDK of the current run context,
 * with typed parameters. The methods keep no state and check no ranges, so callers decide what is
 * worth sending.
 */
#include "analytics/Analytics.h"

#include "engine/RunContext.h"
#include "platform/analytics/AnalyticsSdk.h"

namespace cubefly {

// The result is sent as given, without a check against kResultWin and kResultLose. A float keeps
// its exact value as a double, so 12.5f arrives as 12.5 but 0.1f as about 0.10000000149.
void Analytics::GameEnd(int level, int score, const std::string& result, float gameDuration,
                        float averageMoveDuration, bool isHardMode) {
    RunContext::Current().Analytics().LogEvent(
        kGameEndEvent,
        {
            AnalyticsParameter::Integer("level", level),
            AnalyticsParameter::Integer("score", score),
            AnalyticsParameter::Text("result", result),
            AnalyticsParameter::Double("game_duration", static_cast<double>(gameDuration)),
            AnalyticsParameter::Double("average_move_duration",
                                       static_cast<double>(averageMoveDuration)),
            AnalyticsParameter::Integer("hard_mode", isHardMode ? 1 : 0),
        });
}

void Analytics::SelectTheme(int themeIndex) {
    RunContext::Current().Analytics().LogEvent(
        kSelectThemeEvent, {AnalyticsParameter::Integer("theme_index", themeIndex)});
}

// The flag travels as an integer, 1 or 0, like hard_mode above.
void Analytics::UseHint(int level, bool fromVideo) {
    RunContext::Current().Analytics().LogEvent(
        kUseHintEvent, {AnalyticsParameter::Integer("level", level),
                        AnalyticsParameter::Integer("from_video", fromVideo ? 1 : 0)});
}

void Analytics::SelectLevel(int level) {
    RunContext::Current().Analytics().LogEvent(kSelectLevelEvent,
                                               {AnalyticsParameter::Integer("level", level)});
}

}  // namespace cubefly
