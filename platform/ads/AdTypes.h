// The value types of the ads SDK: requests, errors, rewards, ad values, the
// request configuration, banner sizes and positions, the initialisation
// status with its adapter map, and the event type that ad objects raise.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cubefly {

// An ad request. The default request carries no extras.
struct AdRequest {
    std::vector<std::string> keywords;
    std::vector<std::pair<std::string, std::string>> extras;
};

// What went wrong with a load or a show, as the SDK words it.
struct AdError {
    int code = 0;
    std::string domain;
    std::string message;

    const std::string& GetMessage() const { return message; }
};

// What the user earns from a rewarded ad.
struct AdReward {
    double amount = 0.0;
    std::string type;
};

// The value the network paid for one ad.
struct AdValue {
    enum class Precision { Unknown, Estimated, PublisherProvided, Precise };
    int64_t valueMicros = 0;
    std::string currencyCode;
    Precision precision = Precision::Unknown;
};

// The most mature content an ad may have.
enum class MaxAdContentRating { Unspecified, G, PG, T, MA };
std::string_view MaxAdContentRatingName(MaxAdContentRating rating);

struct RequestConfiguration {
    MaxAdContentRating maxAdContentRating = MaxAdContentRating::Unspecified;
    std::vector<std::string> testDeviceIds;
};

enum class AdapterState { NotReady, Ready };
std::string_view AdapterStateName(AdapterState state);

struct AdapterStatus {
    AdapterState initializationState = AdapterState::NotReady;
    std::string description;
    int latencyMillis = 0;
};

// The answer of an initialisation: each mediation adapter by name, in order.
// The map may be missing.
struct InitializationStatus {
    std::optional<std::vector<std::pair<std::string, AdapterStatus>>> adapterStatusMap;
};

enum class ScreenOrientation { Portrait, Landscape };
enum class AdPosition { Top, Bottom, Center };

// A banner size in screen pixels.
struct AdSize {
    // Asks for the whole width of the screen.
    static constexpr int kFullWidth = -1;
    int width = 0;
    int height = 0;
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

// An event of an ad object: any number of handlers, called in the order they
// were subscribed. Handlers may destroy the ad that raises the event.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Clear() { handlers_.clear(); }
    size_t HandlerCount() const { return handlers_.size(); }

    void Raise(const Args&... args) const {
        const auto handlers = handlers_;  // a handler may clear or free this event
        for (const auto& handler : handlers) {
            if (handler) {
                handler(args...);
            }
        }
    }

private:
    std::vector<Handler> handlers_;
};

}  // namespace cubefly
