// Everything one run of the game holds process-wide, in one object: the
// platform services (data directory, preferences, resources, device, clock,
// HTTP, image decoding, audio output, vibration), the installed SDKs, the sprites made at
// run time and the trace sink. The composition root makes one for each run and hands it to
// the engine; components reach it through their engine, the static helper
// classes (the player's record, the switches) through Current(). One exists at
// a time, and when it goes nothing of its run is left behind.
#pragma once

#include <memory>

#include "engine/RunTrace.h"
#include "engine/ui/SpriteStore.h"
#include "platform/Platform.h"
#include "platform/PlatformServices.h"

namespace cubefly {

class AdsSdk;
class AnalyticsSdk;
class ConsentSdk;
class SimulatedAdNetwork;

class RunContext {
public:
    explicit RunContext(PlatformOptions platform = {}, PlatformServicesOptions services = {});
    ~RunContext();
    RunContext(const RunContext&) = delete;
    RunContext& operator=(const RunContext&) = delete;

    // The run's context; only for code that has no engine at hand.
    static RunContext& Current();
    static bool HasCurrent();

    Platform& GetPlatform() { return *platform_; }
    PlatformServices& Services() { return *services_; }
    DataDirectory& Data() { return platform_->Data(); }
    Preferences& Prefs() { return platform_->Prefs(); }
    const Resources& Res() const { return platform_->Res(); }
    Device& GetDevice() { return platform_->GetDevice(); }
    WallClock& Clock() { return services_->Clock(); }
    HttpClient& Http() { return services_->Http(); }
    ImageDecoder& Images() { return services_->Images(); }
    const std::shared_ptr<AudioBackend>& AudioShared() const { return services_->AudioShared(); }
    Haptics& GetHaptics() { return services_->GetHaptics(); }

    // The SDKs the composition root installed; until then (and after), ones
    // that answer like a device without them.
    AdsSdk& Ads() { return *ads_; }
    ConsentSdk& Consent() { return *consent_; }
    AnalyticsSdk& Analytics() { return *analytics_; }
    // The simulated network as the run's ads and consent SDK (null: none).
    void InstallAds(std::shared_ptr<SimulatedAdNetwork> network);
    SimulatedAdNetwork* SimulatedAds() const { return simulatedAds_.get(); }
    // Not owned; null: none.
    void InstallAnalytics(AnalyticsSdk* sdk);

    SpriteStore& Sprites() { return sprites_; }

    // Not owned; null: a trace that records nothing.
    void SetTrace(RunTrace* trace);
    RunTrace& Trace() { return *trace_; }

private:
    std::unique_ptr<Platform> platform_;
    std::unique_ptr<PlatformServices> services_;
    std::unique_ptr<AdsSdk> unavailableAds_;
    std::unique_ptr<ConsentSdk> unavailableConsent_;
    std::unique_ptr<AnalyticsSdk> unavailableAnalytics_;
    std::shared_ptr<SimulatedAdNetwork> simulatedAds_;
    AdsSdk* ads_ = nullptr;
    ConsentSdk* consent_ = nullptr;
    AnalyticsSdk* analytics_ = nullptr;
    SpriteStore sprites_;
    RunTrace silentTrace_;
    RunTrace* trace_ = &silentTrace_;
};

}  // namespace cubefly
