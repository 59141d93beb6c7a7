// The shipped analytics SDK: a local stand-in that appends every accepted
// event as one JSON line (name, typed parameters, UTC time) to a file in the
// data directory. Its dependency check answers the status it was configured
// with (a scene setting), one poll after it was asked; events are accepted
// only while collection is on, which needs an available status.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsSdk.h"

namespace cubefly {

class LocalAnalyticsSdk final : public AnalyticsSdk {
public:
    static constexpr const char* kEventsFile = "analytics-events.jsonl";

    LocalAnalyticsSdk(std::filesystem::path eventsFile, DependencyStatus status);
    ~LocalAnalyticsSdk() override;
    LocalAnalyticsSdk(const LocalAnalyticsSdk&) = delete;
    LocalAnalyticsSdk& operator=(const LocalAnalyticsSdk&) = delete;

    void CheckAndFixDependencies(DependencyCallback continuation) override;
    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) override;
    void SetCollectionEnabled(bool enabled) override;
    bool IsCollectionEnabled() const override { return collectionEnabled_; }
    void Poll() override;

    size_t AcceptedCount() const { return accepted_; }
    size_t DroppedCount() const { return dropped_; }

    // One event as the line written to the file (without the time stamp).
    static std::string EventJson(const AnalyticsEvent& event, std::string_view time);

private:
    std::filesystem::path eventsFile_;
    std::FILE* out_ = nullptr;
    DependencyStatus status_;
    bool answered_ = false;
    bool collectionEnabled_ = false;
    std::vector<DependencyCallback> pending_;
    size_t accepted_ = 0;
    size_t dropped_ = 0;
};

}  // namespace cubefly
