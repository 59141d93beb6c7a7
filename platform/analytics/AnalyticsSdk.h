// The analytics SDK as the game sees it: an asynchronous dependency check,
// events with an ordered list of typed parameters, and a collection switch.
// The host installs the implementation of the run (the local one that writes
// JSON lines, or a test's); without one, a null SDK answers "missing" and
// drops everything.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cubefly {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string_view DependencyStatusName(DependencyStatus status);
// The status of that name, or UnavailableOther for an unknown name.
DependencyStatus DependencyStatusFromName(std::string_view name, bool* known = nullptr);

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;

    static AnalyticsParameter Text(std::string name, std::string value);
    static AnalyticsParameter Integer(std::string name, int64_t value);
    static AnalyticsParameter Double(std::string name, double value);
    // "text", "int" or "double".
    std::string_view KindName() const;
    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
};

class AnalyticsSdk {
public:
    using DependencyCallback = std::function<void(DependencyStatus)>;
    using EventListener = std::function<void(const AnalyticsEvent&)>;

    virtual ~AnalyticsSdk() = default;

    // Checks (and where it can, fixes) the SDK's dependencies. The answer comes
    // in a later frame step, on the frame thread, through Poll.
    virtual void CheckAndFixDependencies(DependencyCallback continuation) = 0;
    virtual void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool IsCollectionEnabled() const = 0;
    // Delivers pending answers; the frame loop calls it once per frame.
    virtual void Poll() = 0;

    // Every accepted event is also reported to the listener (traces, tests).
    void SetListener(EventListener listener) { listener_ = std::move(listener); }

    // Answers like a device without the SDK: the check says it is missing.
    static std::unique_ptr<AnalyticsSdk> MakeUnavailable();

protected:
    void Notify(const AnalyticsEvent& event) const {
        if (listener_) {
            listener_(event);
        }
    }

private:
    EventListener listener_;
};

}  // namespace cubefly
