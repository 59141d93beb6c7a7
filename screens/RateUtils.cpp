#include "screens/RateUtils.h"

#include <fmt/format.h>

#include "platform/Platform.h"

namespace cubefly {

bool RateUtils::IsRated() {
    return Platform::Current().Prefs().GetInt(RatedKey, 0) == 1;
}

void RateUtils::Rate() {
    Platform& platform = Platform::Current();
    platform.Prefs().SetInt(RatedKey, 1);
    // The package identifier is one argument of the handler, never a shell word.
    platform.GetDevice().OpenUrl(fmt::format(StoreUrl, platform.GetDevice().GetPackageId()));
}

}  // namespace cubefly
