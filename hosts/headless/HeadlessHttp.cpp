/*
 * Gives the game its HTTP answers at moments set by game time while real transfers run underneath.
 * Get starts a transfer at once but hands the game a separate request; Poll completes that request
 * once the latency has passed, waiting in real time if the transfer is behind. pending_ ties the
 * two together and holds the game's request weakly, so one the game drops is forgotten. A clock
 * has to be set for time to move, as Now() stays 0 without one.
 */
#include "hosts/headless/HeadlessHttp.h"

#include <fmt/format.h>

#include <regex>
#include <thread>
#include <utility>

#include "platform/CurlHttpClient.h"

namespace cubefly {

namespace {

constexpr auto kWaitStep = std::chrono::milliseconds(1);
// Game time is a sum of frame steps; a due time reached but for rounding counts.
constexpr double kTimeSlack = 1e-6;
// The transport's own time-outs sit this far past the client's, so that a
// request that takes too long always ends by the client's bound.
constexpr double kTransportTimeoutMarginSeconds = 5.0;

}  // namespace

HeadlessHttpClient::HeadlessHttpClient(std::unique_ptr<HttpClient> transport, double timeoutSeconds,
                                       double latencySeconds)
    : transport_(std::move(transport)), timeout_(timeoutSeconds), latency_(latencySeconds) {}

HeadlessHttpClient::~HeadlessHttpClient() {
    // Requests the game still holds are ended here, so that none stays open for good; those it has
    // dropped fail to lock.
    for (Pending& pending : pending_) {
        if (auto request = pending.request.lock()) {
            request->Complete(HttpResult::ConnectionError, 0, {}, CurlHttpClient::kShutDownError);
        }
    }
}

void HeadlessHttpClient::SetGameClock(std::function<double()> clock) {
    clock_ = std::move(clock);
}

double HeadlessHttpClient::Now() const {
    return clock_ ? clock_() : 0.0;
}

std::string HeadlessHttpClient::TimeoutError() const {
    return fmt::format(fmt::runtime(kTimeoutError), timeout_);
}

std::string HeadlessHttpClient::WithoutTimings(const std::string& error) {
    // "Failed after 12 ms: refused" becomes "Failed: refused". Static, so the pattern is compiled
    // once.
    static const std::regex timing(" after [0-9]+ (ms|milliseconds)");
    return std::regex_replace(error, timing, "");
}

std::shared_ptr<HttpRequest> HeadlessHttpClient::Get(std::string_view url) {
    auto request = std::make_shared<HttpRequest>(std::string(url));
    Pending pending;
    pending.request = request;
    pending.transfer = transport_->Get(url);
    pending.startedAt = Now();
    pending.realDeadline = std::chrono::steady_clock::now() +
                           std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                               std::chrono::duration<double>(timeout_));
    pending_.push_back(std::move(pending));
    return request;
}

void HeadlessHttpClient::Wait(Pending& pending) {
    // The deadline was set in Get, so slow requests started together share one wait instead of
    // adding theirs up. The transfer may still be running on return, so the caller asks IsDone
    // again.
    while (!pending.transfer->IsDone() && std::chrono::steady_clock::now() < pending.realDeadline) {
        std::this_thread::sleep_for(kWaitStep);
        transport_->Poll();
    }
}

void HeadlessHttpClient::Poll() {
    transport_->Poll();  // every transfer moves on, due or not
    const double now = Now() + kTimeSlack;
    for (auto it = pending_.begin(); it != pending_.end();) {
        const std::shared_ptr<HttpRequest> request = it->request.lock();
        if (!request) {
            it = pending_.erase(it);  // nobody waits: the transport cancels the transfer
            continue;
        }
        // A request made at 1.0 with a latency of 0.05 is due at 1.05, the third frame at 60 a
        // second; kTimeSlack makes that frame count even if the summed time falls a hair short.
        // Testing transfer keeps a request given up below from being waited for again.
        if (it->transfer && latency_ < timeout_ && now >= it->startedAt + latency_) {
            Wait(*it);
            if (it->transfer->IsDone()) {
                const HttpRequest& answer = *it->transfer;
                request->Complete(answer.Result(), answer.ResponseCode(), answer.Body(),
                                  WithoutTimings(answer.Error()));
                it = pending_.erase(it);
                continue;
            }
            it->transfer.reset();  // no answer in real time: it times out in game time
        }
        if (now >= it->startedAt + timeout_) {
            request->Complete(HttpResult::ConnectionError, 0, {}, TimeoutError());
            it = pending_.erase(it);
            continue;
        }
        ++it;
    }
}

std::unique_ptr<HeadlessHttpClient> MakeHeadlessHttpClient(const HttpSettings& settings,
                                                           double latencySeconds) {
    HttpSettings transport = settings;
    // A setting of 10 s gives the transport 15 s, for connecting as well, so the deadline kept
    // here is reached first.
    transport.connectTimeoutSeconds = settings.totalTimeoutSeconds + kTransportTimeoutMarginSeconds;
    transport.totalTimeoutSeconds = transport.connectTimeoutSeconds;
    return std::make_unique<HeadlessHttpClient>(std::make_unique<CurlHttpClient>(transport),
                                                settings.totalTimeoutSeconds, latencySeconds);
}

}  // namespace cubefly
