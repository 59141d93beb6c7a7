// Run-wide level data: the number of levels and the shuffled bag from which
// random mode draws (levels 30 to the last, shuffled once per run).
#pragma once

#include <vector>

#include "app/DontDestroyMonoSingleon.h"

namespace cubefly {

class GlobalData final : public DontDestroyMonoSingleon<GlobalData> {
public:
    static constexpr int FirstRandomLevel = 30;

    int GetTotalLevel() const { return totalLevel; }
    // The level at the bag's position; the position then moves on, wrapping.
    int GetRandomLevel();
    const std::vector<int>& GetRandomLevels() const { return randomLevels; }
    int GetRandomLevelIndex() const { return randomLevelIndex; }

protected:
    void OnAwake() override;

private:
    int totalLevel = 0;
    std::vector<int> randomLevels;
    int randomLevelIndex = 0;
};

}  // namespace cubefly
