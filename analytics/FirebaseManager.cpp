/*
 * Checks the analytics SDK's dependencies at start and holds back events until the answer is
 * Available. Start sends the request, OnDependenciesChecked records the answer, and both log
 * methods read the recorded status before they send.
 */
#include "analytics/FirebaseManager.h"

#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/Log.h"

namespace cubefly {

namespace {
constexpr const char* kAdPlatform = "Admob";
// A fixed label: LogAdRevenue converts nothing, so its revenue must already be in this currency.
constexpr const char* kCurrency = "USD";
}  // namespace

void FirebaseManager::Start() {
    const Weak<FirebaseManager> self(this);
    GetEngine().Context().Analytics().CheckAndFixDependencies([self](DependencyStatus status) {
        if (FirebaseManager* manager = self.Get()) {
            manager->OnDependenciesChecked(status);
        }
    });
}

// The status is stored first, whatever it is, and opens the log methods when Available.
// isInitialized, which Tracking reads, turns true after collection has been switched on.
void FirebaseManager::OnDependenciesChecked(DependencyStatus status) {
    dependencyStatus = status;
    if (status == DependencyStatus::Available) {
        Log::Info(kInitializedLog);
        GetEngine().Context().Analytics().SetCollectionEnabled(true);
        isInitialized = true;
    } else {
        Log::Error(std::string(kUnresolvedLog) + std::string(DependencyStatusName(status)));
    }
}

void FirebaseManager::LogEvent(const std::string& eventName, const Dictionary& data) {
    if (dependencyStatus != DependencyStatus::Available) {
        return;  // dropped, not queued
    }
    // Each value goes out as text, even a numeric one: "12" stays a string. Order and repeated
    // keys are kept as they come.
    std::vector<AnalyticsParameter> parameters;
    parameters.reserve(data.size());
    for (const auto& [key, value] : data) {
        parameters.push_back(AnalyticsParameter::Text(key, value));
    }
    GetEngine().Context().Analytics().LogEvent(eventName, std::move(parameters));
}

void FirebaseManager::LogAdRevenue(const std::string& adFormat, const std::string& adUnit,
                                   double revenue) {
    if (dependencyStatus != DependencyStatus::Available) {
        return;
    }
    // Platform and source carry the same constant; the revenue is sent as a number, unlike the
    // values in LogEvent.
    GetEngine().Context().Analytics().LogEvent(
        kAdImpressionEvent, {
                                AnalyticsParameter::Text("ad_platform", kAdPlatform),
                                AnalyticsParameter::Text("ad_source", kAdPlatform),
                                AnalyticsParameter::Text("ad_unit_name", adUnit),
                                AnalyticsParameter::Text("ad_format", adFormat),
                                AnalyticsParameter::Double("value", revenue),
                                AnalyticsParameter::Text("currency", kCurrency),
                            });
}

}  // namespace cubefly
