/*
 * Owns what one run shares and publishes itself through a file-level pointer while it exists. The
 * SDK pointers aim either at an installed SDK or at an owned unavailable one, so they are set from
 * construction on, and installing null returns to the unavailable one.
 */
#include "engine/RunContext.h"

#include <cassert>

#include "platform/ads/AdsSdk.h"
#include "platform/ads/ConsentSdk.h"
#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/analytics/AnalyticsSdk.h"

namespace cubefly {

namespace {
RunContext* current = nullptr;
}  // namespace

RunContext::RunContext(PlatformOptions platform, PlatformServicesOptions services)
    : platform_(std::make_unique<Platform>(std::move(platform))),
      services_(std::make_unique<PlatformServices>(std::move(services))),
      unavailableAds_(AdsSdk::MakeUnavailable()),
      unavailableConsent_(ConsentSdk::MakeUnavailable()),
      unavailableAnalytics_(AnalyticsSdk::MakeUnavailable()),
      ads_(unavailableAds_.get()),
      consent_(unavailableConsent_.get()),
      analytics_(unavailableAnalytics_.get()) {
    assert(current == nullptr && "only one run may exist at a time");
    current = this;
}

RunContext::~RunContext() {
    // The network's callbacks may reach the context while it goes.
    InstallAds(nullptr);
    // Cleared after the network is let go, so that a callback arriving meanwhile still finds
    // Current().
    current = nullptr;
}

RunContext& RunContext::Current() {
    assert(current != nullptr && "no run has been set up");
    return *current;
}

bool RunContext::HasCurrent() {
    return current != nullptr;
}

void RunContext::InstallAds(std::shared_ptr<SimulatedAdNetwork> network) {
    simulatedAds_ = std::move(network);
    // One network object serves as both SDKs, so the ads and consent pointers switch together.
    ads_ = simulatedAds_ ? static_cast<AdsSdk*>(simulatedAds_.get()) : unavailableAds_.get();
    consent_ =
        simulatedAds_ ? static_cast<ConsentSdk*>(simulatedAds_.get()) : unavailableConsent_.get();
}

void RunContext::InstallAnalytics(AnalyticsSdk* sdk) {
    // The caller keeps ownership, so the SDK must outlive its use here or be replaced with null
    // first.
    analytics_ = sdk != nullptr ? sdk : unavailableAnalytics_.get();
}

void RunContext::SetTrace(RunTrace* trace) {
    trace_ = trace != nullptr ? trace : &silentTrace_;
}

}  // namespace cubefly
