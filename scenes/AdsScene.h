// Advertising in the boot scene, as the scene editor would set it up: the
// persistent node with the ad policy and its network adapter, and the
// presenter of the simulated network; and the simulated network of the run.
// Both read the "ads" object of the scene settings.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ads/SimulatedAdNetwork.h"

namespace cubefly {

class AdManager;
class AdmobManager;
class Engine;
class Scene;
struct SceneSettings;

// The "ads" object: the ad policy's switches and interval, the adapter's
// unit ids by setting name, and the simulated network's behaviour under
// "network". Keys left out keep the components' defaults.
struct AdsSettings {
    std::optional<bool> enableBanner;
    std::optional<bool> enableInterstitial;
    std::optional<bool> enableRewarded;
    std::optional<bool> enableAppOpenAd;
    std::optional<float> delayShowInterstitial;
    std::map<std::string, std::string> unitIds;  // "androidBannerId" → id
    SimulatedAdNetworkSettings network;

    // Nothing, and the reason, when a key is unknown or a value does not fit.
    static std::optional<AdsSettings> Parse(const nlohmann::json& ads, std::string& error);
    // Parse, or the defaults with the reason in the log.
    static AdsSettings ParseOrDefaults(const nlohmann::json& ads);
    void ApplyTo(AdManager& manager, AdmobManager& adapter) const;
};

// Adds "AdManager" (AdManager, AdmobManager) and "AdOverlayPresenter" to the boot scene.
void AddAdvertising(Scene& boot, const SceneSettings& settings);
// Like AddAdvertising, from an "ads" object of one's own.
void AddAdvertising(Scene& boot, const SceneSettings& settings, const nlohmann::json& ads);

// Creates the simulated network of the run, installs it as the ads and consent
// SDK, and has the engine poll it every frame (the poll keeps it alive for as
// long as the engine runs). Starts the adapter's process-wide state afresh.
void InstallSimulatedAds(Engine& engine, const nlohmann::json& ads);

}  // namespace cubefly
