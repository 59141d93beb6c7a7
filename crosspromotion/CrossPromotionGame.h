// One sibling app of the catalogue: its name, icon address and store ids.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace cubefly {

struct CrossPromotionGame {
    std::string name;      // display name; not shown by the game
    std::string icon;      // address of its icon, a PNG or JPEG picture
    std::string bundleId;  // package identifier in the store
    std::string appleId;   // App Store id; not used by the game

    const std::string& storeId() const { return bundleId; }

    friend bool operator==(const CrossPromotionGame&, const CrossPromotionGame&) = default;
};

void from_json(const nlohmann::json& json, CrossPromotionGame& game);

}  // namespace cubefly
