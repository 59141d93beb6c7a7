/*
 * Fills one catalogue entry from its JSON object; bundleId is the field that storeId() hands to
 * the store page.
 */
#include "crosspromotion/CrossPromotionGame.h"

#include "platform/JsonRecord.h"

namespace cubefly {

void from_json(const nlohmann::json& json, CrossPromotionGame& game) {
    JsonRecord::Read(json, "name", game.name);
    JsonRecord::Read(json, "icon", game.icon);
    JsonRecord::Read(json, "bundleId", game.bundleId);
    JsonRecord::Read(json, "appleId", game.appleId);
}

}  // namespace cubefly
