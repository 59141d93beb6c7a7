#include "game/GlobalData.h"

#include <string>

#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "game/LevelText.h"
#include "game/RandomUtils.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace cubefly {

void GlobalData::OnAwake() {
    DontDestroyMonoSingleon::OnAwake();
    const auto total = LevelText::LoadTotal(GetEngine().Context().Res());
    if (total) {
        totalLevel = total.Value();
    } else {
        Log::Error(total.Error().ToLogLine());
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
