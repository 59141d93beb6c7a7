// Readies the analytics SDK when the app starts (a dependency check before
// the manager's first frame) and offers the guarded event calls: nothing is
// sent before the check has answered, nor ever after an unavailable answer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "app/DontDestroyMonoSingleon.h"
#include "platform/analytics/AnalyticsSdk.h"

namespace cubefly {

class FirebaseManager final : public DontDestroyMonoSingleon<FirebaseManager> {
public:
    // Text entries in their order of insertion.
    using Dictionary = std::vector<std::pair<std::string, std::string>>;

    static constexpr const char* kInitializedLog = "InitializeFirebase";
    static constexpr const char* kUnresolvedLog = "Could not resolve all Firebase dependencies: ";
    static constexpr const char* kAdImpressionEvent = "ad_impression";

    void LogEvent(const std::string& eventName, const Dictionary& data = {});
    void LogAdRevenue(const std::string& adFormat, const std::string& adUnit, double revenue);
    bool IsInitialized() const { return isInitialized; }
    DependencyStatus GetDependencyStatus() const { return dependencyStatus; }

protected:
    void Start() override;

private:
    void OnDependenciesChecked(DependencyStatus status);

    // Unavailable until the check answers, so that nothing is sent before.
    DependencyStatus dependencyStatus = DependencyStatus::UnavailableOther;
    bool isInitialized = false;
};

}  // namespace cubefly
