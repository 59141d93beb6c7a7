// The outcome of one rewarded-ad request.
#pragma once

namespace cubefly {

enum class RewardedStatus { AdNotAvailable = 0, UserCancel = 1, UserEarnedReward = 2 };

}  // namespace cubefly
