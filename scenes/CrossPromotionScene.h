// The cross-promotion pieces of the two scenes: the catalogue manager among
// the boot scene's persistent managers, and the promotion icon on the start
// panel. Their settings are the "crossPromotion" object of the scene settings:
//
//     "crossPromotion": {"contentHost": "https://cdn.example.com"}
//
// The catalogue addresses are the content host joined with the per-store paths,
// unless "androidConfig", "iOSConfig" or "amazonConfig" name one outright.
// "{resources}" in any of them stands for the file:// address of the resource
// root, so a catalogue shipped in the assets works from the build and the
// installed tree alike.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace cubefly {

class Node;
class Scene;
struct SceneSettings;

struct CrossPromotionSettings {
    static constexpr const char* kKey = "crossPromotion";
    static constexpr const char* kResourcesToken = "{resources}";

    std::string androidConfig;
    std::string iOSConfig;
    std::string amazonConfig;

    // From the whole settings object; one without the key gives no addresses.
    // Nothing, and why, when the object does not fit.
    static std::optional<CrossPromotionSettings> Read(const nlohmann::json& sceneSettings,
                                                      const std::filesystem::path& resourceRoot,
                                                      std::string& error);
};

// Adds the manager to the boot scene, with the settings as the host loaded
// them (logged and left without a catalogue when they do not fit).
void AddCrossPromotionManager(Scene& boot, const SceneSettings& settings);
// Adds the icon to the start panel, in its top right corner.
void AddCrossPromotionIcon(Node& startPanel);

}  // namespace cubefly
