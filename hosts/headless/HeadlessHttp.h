// HTTP for the headless host, on game time. The transfers are real, but the
// game hears each answer at a frame fixed by game time alone: the first frame
// at which a fixed latency has passed since the request, however long the
// server took in real time. A headless frame has no player to keep waiting,
// so the frame at which an answer is due waits for it. The time-out of the
// HTTP settings counts in game time: a latency at or past it ends every
// request with a time-out at that game time. In real time each wait is bounded
// by the same time-out, so that a server that never answers cannot hang the
// run; such a request also times out at its game-time time-out. Everything
// that differs from run to run stays out of what the game hears, so one
// script, seed and server give one trace.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Http.h"

namespace cubefly {

class HeadlessHttpClient final : public HttpClient {
public:
    static constexpr double kDefaultLatencySeconds = 0.05;
    static constexpr const char* kTimeoutError = "No answer within the time-out of {:g} s";

    // transport does the real transfers and must not time out before
    // timeoutSeconds of real time (see MakeHeadlessHttpClient).
    HeadlessHttpClient(std::unique_ptr<HttpClient> transport, double timeoutSeconds,
                       double latencySeconds = kDefaultLatencySeconds);
    ~HeadlessHttpClient() override;
    HeadlessHttpClient(const HeadlessHttpClient&) = delete;
    HeadlessHttpClient& operator=(const HeadlessHttpClient&) = delete;

    // The game time in seconds; until one is set, the game time is 0.
    void SetGameClock(std::function<double()> clock);

    std::shared_ptr<HttpRequest> Get(std::string_view url) override;
    void Poll() override;
    size_t PendingCount() const override { return pending_.size(); }

private:
    struct Pending {
        std::weak_ptr<HttpRequest> request;
        std::shared_ptr<HttpRequest> transfer;  // null once given up in real time
        double startedAt = 0.0;                 // game time
        std::chrono::steady_clock::time_point realDeadline;
    };

    double Now() const;
    std::string TimeoutError() const;
    // The real-time measures in a transport's error text ("... after 12 ms: ..."),
    // which would make two runs differ, left out.
    static std::string WithoutTimings(const std::string& error);
    // Waits for the transfer until it ends or its real-time deadline passes.
    void Wait(Pending& pending);

    std::unique_ptr<HttpClient> transport_;
    double timeout_;
    double latency_;
    std::function<double()> clock_;
    std::vector<Pending> pending_;
};

// The headless client over the platform's transport, with the settings'
// body limit and redirects, and its own time-out in place of the transport's.
std::unique_ptr<HeadlessHttpClient> MakeHeadlessHttpClient(
    const HttpSettings& settings,
    double latencySeconds = HeadlessHttpClient::kDefaultLatencySeconds);

}  // namespace cubefly
