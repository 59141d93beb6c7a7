/*
 * Maps dependency statuses to names and back through one table, builds typed event parameters, and
 * supplies the SDK used when none is installed. That null SDK only queues dependency callbacks,
 * and Poll answers them; it never turns collection on and never notifies the listener.
 */
#include "platform/analytics/AnalyticsSdk.h"

#include <array>
#include <utility>

namespace cubefly {

namespace {

// Both lookups scan this table, so a new status needs a row here and a larger array size. The
// names are literals, so the returned views stay valid for the whole run.
constexpr std::array<std::pair<DependencyStatus, std::string_view>, 8> kStatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};

// Without an installed SDK nothing can be sent: the check answers "missing"
// at the next poll, and events are dropped.
class NullAnalyticsSdk final : public AnalyticsSdk {
public:
    void CheckAndFixDependencies(DependencyCallback continuation) override {
        pending_.push_back(std::move(continuation));
    }
    void LogEvent(std::string_view, std::vector<AnalyticsParameter>) override {}
    void SetCollectionEnabled(bool) override {}
    bool IsCollectionEnabled() const override { return false; }
    void Poll() override {
        std::vector<DependencyCallback> due;
        // Swapping first lets a callback ask for another check: that request lands in the emptied
        // queue and waits for the next Poll.
        due.swap(pending_);
        for (auto& callback : due) {
            if (callback) {
                callback(DependencyStatus::UnavailableMissing);
            }
        }
    }

private:
    std::vector<DependencyCallback> pending_;
};

}  // namespace

std::string_view DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : kStatusNames) {
        if (value == status) {
            return name;
        }
    }
    return "UnavailableOther";
}

// The match is exact, so "available" gives UnavailableOther with known set to false. The flag
// tells that fallback from the real name "UnavailableOther".
DependencyStatus DependencyStatusFromName(std::string_view name, bool* known) {
    for (const auto& [value, entry] : kStatusNames) {
        if (entry == name) {
            if (known != nullptr) {
                *known = true;
            }
            return value;
        }
    }
    if (known != nullptr) {
        *known = false;
    }
    return DependencyStatus::UnavailableOther;
}

AnalyticsParameter AnalyticsParameter::Text(std::string name, std::string value) {
    return {std::move(name), std::move(value)};
}

AnalyticsParameter AnalyticsParameter::Integer(std::string name, int64_t value) {
    return {std::move(name), value};
}

AnalyticsParameter AnalyticsParameter::Double(std::string name, double value) {
    return {std::move(name), value};
}

// The index follows the order of the variant's alternatives, so reordering them in the header
// would change the names given here.
std::string_view AnalyticsParameter::KindName() const {
    switch (value.index()) {
        case 0:
            return "text";
        case 1:
            return "int";
        default:
            return "double";
    }
}

std::unique_ptr<AnalyticsSdk> AnalyticsSdk::MakeUnavailable() {
    return std::make_unique<NullAnalyticsSdk>();
}

}  // namespace cubefly
