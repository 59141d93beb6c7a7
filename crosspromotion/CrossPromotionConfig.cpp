/*
 * Reads the catalogue's JSON, noting apart from the list itself whether "games" was there and not
 * null.
 */
#include "crosspromotion/CrossPromotionConfig.h"

#include "platform/JsonRecord.h"

namespace cubefly {

void from_json(const nlohmann::json& json, CrossPromotionConfig& config) {
    const auto found = json.find("games");
    config.hasGames = found != json.end() && !found->is_null();
    JsonRecord::Read(json, "games", config.games);
}

}  // namespace cubefly
