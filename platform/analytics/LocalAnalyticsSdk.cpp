/*
 * Queues dependency checks, answers them on Poll with the configured status, and appends accepted
 * events to a file as JSON lines. Collection can be switched on only after a Poll has answered
 * with Available, so a caller asks, polls, then enables. Until then LogEvent just counts each
 * event as dropped.
 */
#include "platform/analytics/LocalAnalyticsSdk.h"

#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace cubefly {

namespace {

std::string UtcTimeStamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    // The date part takes 19 characters, so the suffix fits in the rest of the buffer; 7
    // milliseconds become ".007Z".
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

}  // namespace

LocalAnalyticsSdk::LocalAnalyticsSdk(std::filesystem::path eventsFile, DependencyStatus status)
    : eventsFile_(std::move(eventsFile)), status_(status) {}

LocalAnalyticsSdk::~LocalAnalyticsSdk() {
    if (out_ != nullptr) {
        std::fclose(out_);
    }
}

void LocalAnalyticsSdk::CheckAndFixDependencies(DependencyCallback continuation) {
    pending_.push_back(std::move(continuation));
}

void LocalAnalyticsSdk::Poll() {
    if (pending_.empty()) {
        return;
    }
    std::vector<DependencyCallback> due;
    due.swap(pending_);
    // Set before the callbacks run, so that a callback can switch collection on at once.
    answered_ = true;
    for (auto& callback : due) {
        if (callback) {
            callback(status_);
        }
    }
}

void LocalAnalyticsSdk::SetCollectionEnabled(bool enabled) {
    // Collection needs resolved dependencies: switching it on before an
    // available answer has no effect.
    collectionEnabled_ = enabled && answered_ && status_ == DependencyStatus::Available;
}

std::string LocalAnalyticsSdk::EventJson(const AnalyticsEvent& event, std::string_view time) {
    nlohmann::ordered_json line;
    line["event"] = event.name;
    // An explicit array makes an event without parameters write [] instead of null.
    line["params"] = nlohmann::ordered_json::array();
    for (const auto& parameter : event.parameters) {
        nlohmann::ordered_json entry;
        entry["name"] = parameter.name;
        entry["kind"] = parameter.KindName();
        // The JSON value keeps the parameter's type: integer 3 is written as 3, double 3 as 3.0.
        std::visit([&entry](const auto& value) { entry["value"] = value; }, parameter.value);
        line["params"].push_back(std::move(entry));
    }
    if (!time.empty()) {
        line["time"] = time;
    }
    return line.dump();
}

void LocalAnalyticsSdk::LogEvent(std::string_view name,
                                 std::vector<AnalyticsParameter> parameters) {
    if (!collectionEnabled_) {
        ++dropped_;
        return;
    }
    AnalyticsEvent event{std::string(name), std::move(parameters)};
    // The file is opened at the first accepted event and stays open until the destructor.
    if (out_ == nullptr) {
        out_ = std::fopen(eventsFile_.c_str(), "a");
        if (out_ == nullptr) {
            Log::Error("Analytics events file " + eventsFile_.string() + " could not be opened");
            // With collection off, later events are dropped without another attempt or log line,
            // until SetCollectionEnabled(true) allows a retry.
            collectionEnabled_ = false;
            ++dropped_;
            return;
        }
    }
    const std::string line = EventJson(event, UtcTimeStamp());
    std::fprintf(out_, "%s\n", line.c_str());
    // Flushing each line hands it to the system before the listener hears of the event.
    std::fflush(out_);
    ++accepted_;
    Notify(event);
}

}  // namespace cubefly
