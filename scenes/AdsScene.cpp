/*
 * Turns the "ads" part of the settings into AdsSettings and uses it to set up advertising. Parsing
 * looks each key up in tables that map names to setters, and one bad key rejects the whole object.
 * The result is used in two places: AddAdvertising applies the switches and unit ids to components
 * in the boot scene, while InstallSimulatedAds takes only the network part to build the simulated
 * network and attach it to the engine.
 */
#include "scenes/AdsScene.h"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <memory>

#include "ads/AdManager.h"
#include "ads/AdOverlayPresenter.h"
#include "ads/AdmobManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RunContext.h"
#include "engine/Scene.h"
#include "platform/Log.h"
#include "scenes/SceneSettings.h"

namespace cubefly {

namespace {

using nlohmann::json;

constexpr const char* kAdsKey = "ads";
constexpr const char* kNetworkKey = "network";
constexpr const char* kMisfitLog = "Ads settings do not fit, ads keep their defaults: ";

using Setter = std::function<void(const json&, AdsSettings&)>;

// Builds a setter for one on/off policy. The member is optional, so a key that is absent stays
// unset and can be told apart from one set to false. A JSON value of the wrong type makes get
// throw, which ApplyKey reports with the key's path.
template <class T>
Setter Switch(std::optional<T> AdsSettings::*member) {
    return [member](const json& value, AdsSettings& to) { to.*member = value.get<T>(); };
}

// The same for a field of the simulated network. These are plain values, so an absent key leaves
// the struct's own default in place.
template <class T>
Setter Net(T SimulatedAdNetworkSettings::*member) {
    return [member](const json& value, AdsSettings& to) { to.network.*member = value.get<T>(); };
}

// Seconds, or a share up to `max`, that may not be negative.
Setter NetRange(float SimulatedAdNetworkSettings::*member, float max = 1e9f) {
    return [member, max](const json& value, AdsSettings& to) {
        const float number = value.get<float>();
        // Both ends are allowed. With a max of 1, a fillRate of 0 or 1 is taken and 1.5 throws;
        // the default max is so large that in practice only negative numbers are refused.
        if (number < 0.0f || number > max) {
            throw std::runtime_error(fmt::format("must be between 0 and {}", max));
        }
        to.network.*member = number;
    };
}

// The adapter's twelve unit ids, by setting name.
const std::map<std::string, std::string AdmobManager::*>& UnitIdFields() {
    // Pointers to members let one table serve both uses: ApplyKey checks that a name exists, and
    // ApplyTo writes through the pointer. The map is built on first use and shared afterwards.
    static const std::map<std::string, std::string AdmobManager::*> fields = {
        {"androidBannerId", &AdmobManager::androidBannerId},
        {"androidInterstitialId", &AdmobManager::androidInterstitialId},
        {"androidRewardedId", &AdmobManager::androidRewardedId},
        {"androidAppOpenAdId", &AdmobManager::androidAppOpenAdId},
        {"iOSBannerId", &AdmobManager::iOSBannerId},
        {"iOSInterstitialId", &AdmobManager::iOSInterstitialId},
        {"iOSRewardedId", &AdmobManager::iOSRewardedId},
        {"iOSAppOpenAdId", &AdmobManager::iOSAppOpenAdId},
        {"amazonBannerId", &AdmobManager::amazonBannerId},
        {"amazonInterstitialId", &AdmobManager::amazonInterstitialId},
        {"amazonRewardedId", &AdmobManager::amazonRewardedId},
        {"amazonAppOpenAdId", &AdmobManager::amazonAppOpenAdId},
    };
    return fields;
}

// The keys allowed directly under "ads", apart from "network" and the unit ids. A new switch needs
// an entry here and a line in ApplyTo, or it is refused or has no effect.
const std::map<std::string, Setter>& PolicySettings() {
    static const std::map<std::string, Setter> settings = {
        {"enableBanner", Switch(&AdsSettings::enableBanner)},
        {"enableInterstitial", Switch(&AdsSettings::enableInterstitial)},
        {"enableRewarded", Switch(&AdsSettings::enableRewarded)},
        {"enableAppOpenAd", Switch(&AdsSettings::enableAppOpenAd)},
        {"delayShowInterstitial", Switch(&AdsSettings::delayShowInterstitial)},
    };
    return settings;
}

// The keys allowed under "ads.network". Ranges are checked only for the entries made with
// NetRange.
const std::map<std::string, Setter>& NetworkSettings() {
    static const std::map<std::string, Setter> settings = {
        {"fillRate", NetRange(&SimulatedAdNetworkSettings::fillRate, 1.0f)},
        {"loadLatency", NetRange(&SimulatedAdNetworkSettings::loadLatency)},
        {"loadError", Net(&SimulatedAdNetworkSettings::loadError)},
        {"showError", Net(&SimulatedAdNetworkSettings::showError)},
        {"consentRequired", Net(&SimulatedAdNetworkSettings::consentRequired)},
        {"rewardCountdown", NetRange(&SimulatedAdNetworkSettings::rewardCountdown)},
        {"rewardAmount", Net(&SimulatedAdNetworkSettings::rewardAmount)},
        {"rewardType", Net(&SimulatedAdNetworkSettings::rewardType)},
        {"rewardAfterClose", Net(&SimulatedAdNetworkSettings::rewardAfterClose)},
    };
    return settings;
}

void RequireObject(const json& value, const std::string& path) {
    if (!value.is_object()) {
        throw std::runtime_error(path + " must be a JSON object");
    }
}

// One key of `setters` (or of the network, for "network"), with its path
// named in any error.
void ApplyKey(const std::string& path, const std::string& key, const json& value, AdsSettings& to) {
    const std::string at = path + "." + key;
    // The path is tested as well as the key, so "network" is a group only directly under "ads"; a
    // "network" inside it is looked up like any other name and refused.
    if (path == kAdsKey && key == kNetworkKey) {
        RequireObject(value, at);
        for (const auto& [inner, innerValue] : value.items()) {
            // The inner call gets "ads.network" as its path, which selects the other table. This
            // branch stays outside the try below, so an inner error already naming its full path,
            // such as "ads.network.fillRate", is not prefixed a second time.
            ApplyKey(at, inner, innerValue, to);
        }
        return;
    }
    try {
        const auto& setters = path == kAdsKey ? PolicySettings() : NetworkSettings();
        if (const auto setter = setters.find(key); setter != setters.end()) {
            setter->second(value, to);
        } else if (path == kAdsKey && UnitIdFields().contains(key)) {
            // Unit ids are kept by name for now, since no adapter exists while parsing; ApplyTo
            // copies them over.
            to.unitIds[key] = value.get<std::string>();
        } else {
            // Unknown names are errors rather than being skipped, so a misspelt key such as
            // "enableBaner" shows up in the log. The catch below adds the path to this text.
            throw std::runtime_error("not a setting");
        }
    } catch (const std::exception& e) {
        throw std::runtime_error(at + ": " + e.what());
    }
}

}  // namespace

// All or nothing: the settings are filled in a local object, and the first error discards it, so a
// half-applied result never reaches the caller. An empty object is valid and gives the defaults.
// The error text is written only on failure.
std::optional<AdsSettings> AdsSettings::Parse(const json& ads, std::string& error) {
    AdsSettings settings;
    try {
        RequireObject(ads, kAdsKey);
        for (const auto& [key, value] : ads.items()) {
            ApplyKey(kAdsKey, key, value, settings);
        }
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
    return settings;
}

// One bad key costs the good ones too: with a valid enableBanner and a fillRate of 2, the error is
// logged and both go back to their defaults.
AdsSettings AdsSettings::ParseOrDefaults(const json& ads) {
    std::string error;
    if (auto settings = Parse(ads, error)) {
        return *settings;
    }
    Log::Error(kMisfitLog + error);
    return {};
}

// A switch that was not given keeps the manager's present value, and a unit id that was not given
// keeps the adapter's. The network settings are not used here; InstallSimulatedAds reads them.
void AdsSettings::ApplyTo(AdManager& manager, AdmobManager& adapter) const {
    manager.enableBanner = enableBanner.value_or(manager.enableBanner);
    manager.enableInterstitial = enableInterstitial.value_or(manager.enableInterstitial);
    manager.enableRewarded = enableRewarded.value_or(manager.enableRewarded);
    manager.enableAppOpenAd = enableAppOpenAd.value_or(manager.enableAppOpenAd);
    manager.delayShowInterstitial = delayShowInterstitial.value_or(manager.delayShowInterstitial);
    for (const auto& [key, id] : unitIds) {
        // Parse stores only names found in this table, so the lookup succeeds for its results; at
        // would throw for any other name.
        adapter.*UnitIdFields().at(key) = id;
    }
}

void AddAdvertising(Scene& boot, const SceneSettings& settings) {
    // The settings as the host loaded them, its replacements included.
    AddAdvertising(boot, settings, settings.raw.value(kAdsKey, json::object()));
}

// Manager and adapter share one node and get their settings right after being added. The overlay
// presenter sits on a root of its own and takes its layout from the scene settings, not from the
// ads object.
void AddAdvertising(Scene& boot, const SceneSettings& settings, const json& ads) {
    Node* node = boot.CreateRoot("AdManager");
    auto* manager = node->AddComponent<AdManager>();
    auto* adapter = node->AddComponent<AdmobManager>();
    AdsSettings::ParseOrDefaults(ads).ApplyTo(*manager, *adapter);
    boot.CreateRoot("AdOverlayPresenter")
        ->AddComponent<AdOverlayPresenter>(settings.referenceResolution, settings.match);
}

void InstallSimulatedAds(Engine& engine, const json& ads) {
    AdmobManager::ResetRunState();
    RunContext& context = engine.Context();
    const std::filesystem::path consentFile =
        context.Data().Root() / SimulatedAdNetwork::kConsentFile;
    // Only the network part of the parsed settings is used; the switches and unit ids in the same
    // object are left to AddAdvertising. The consent file lies in the run's data directory.
    std::shared_ptr<SimulatedAdNetwork> simulated =
        SimulatedAdNetwork::Create(AdsSettings::ParseOrDefaults(ads).network, consentFile);
    // The listener holds the context by reference, so the context has to outlive every call the
    // network makes to it.
    simulated->SetTraceListener([&context](const std::string& format, const std::string& operation,
                                           const std::string& answer) {
        context.Trace().AdCall(format, operation, answer);
    });
    context.InstallAds(simulated);
    // The poller's copy of the shared pointer keeps the network alive as long as the engine keeps
    // the poller. Time step and screen size are read afresh on each call, so a resized screen is
    // picked up at the next poll.
    engine.AddPoller([simulated, &engine] {
        const glm::ivec2 screen = engine.GetScreenSize();
        simulated->Poll(engine.DeltaTime(), screen.x, screen.y);
    });
}

}  // namespace cubefly
