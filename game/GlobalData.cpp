#include "game/GlobalData.h"

#include <charconv>
#include <string>

#include "game/RandomUtils.h"
#include "platform/Log.h"
#include "platform/Platform.h"

namespace cubefly {

namespace {

// The number in "Levels/total": one decimal integer, blanks around it allowed.
bool ParseTotal(const std::string& text, int& total) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return false;
    }
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    const auto [ptr, error] = std::from_chars(begin, end, total);
    return error == std::errc() && ptr == end && total >= 0;
}

}  // namespace

void GlobalData::OnAwake() {
    DontDestroyMonoSingleon::OnAwake();
    const auto text = Platform::Current().Res().ReadText(TotalResource);
    if (!text) {
        Log::Error(std::string("Level list ") + TotalResource + " is missing: no level can be played");
    } else if (!ParseTotal(*text, totalLevel)) {
        totalLevel = 0;
        Log::Error(std::string("Level list ") + TotalResource + " does not hold a number of levels");
    }
    for (int level = FirstRandomLevel; level <= totalLevel; ++level) {
        randomLevels.push_back(level);
    }
    RandomUtils::Shuffle(randomLevels);
}

int GlobalData::GetRandomLevel() {
    if (randomLevels.empty()) {
        // Fewer than 30 levels leave the bag empty; draw from every level instead
        // of failing, so that random mode still plays.
        Log::Error("Random mode needs at least 30 levels; drawing from all levels");
        return totalLevel > 0 ? Random::Range(1, totalLevel + 1) : 1;
    }
    const int level = randomLevels[static_cast<size_t>(randomLevelIndex)];
    randomLevelIndex = (randomLevelIndex + 1) % static_cast<int>(randomLevels.size());
    return level;
}

}  // namespace cubefly
