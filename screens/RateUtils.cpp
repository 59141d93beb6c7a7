#include "screens/RateUtils.h"

#include "engine/RunContext.h"

namespace cubefly {

bool RateUtils::IsRated() {
    return RunContext::Current().Prefs().GetInt(RatedKey, 0) == 1;
}

void RateUtils::Rate() {
    RunContext& platform = RunContext::Current();
    platform.Prefs().SetInt(RatedKey, 1);
    // The package identifier is one argument of the handler, never a shell word.
    platform.GetDevice().OpenStorePage(platform.GetDevice().GetPackageId());
}

}  // namespace cubefly
