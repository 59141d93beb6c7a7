// The catalogue file: the sibling apps in the publisher's order.
#pragma once

#include <nlohmann/json.hpp>
#include <vector>

#include "crosspromotion/CrossPromotionGame.h"

namespace cubefly {

struct CrossPromotionConfig {
    std::vector<CrossPromotionGame> games;
    bool hasGames = false;  // the file held a "games" list
};

void from_json(const nlohmann::json& json, CrossPromotionConfig& config);

}  // namespace cubefly
