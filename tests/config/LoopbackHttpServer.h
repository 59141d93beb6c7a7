// A tiny HTTP/1.1 server on 127.0.0.1 for tests: answers GETs by path from a
// table of canned answers, each with a status, a body and a delay, one
// connection at a time, on a thread of its own. It serves at most
// kMaxRequests requests and stops with its owner.
#pragma once

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace cubefly::test {

class LoopbackHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};
        std::string extraHeaders;  // whole lines, each ending in "\r\n"
    };

    static constexpr int kMaxRequests = 64;

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // reason: the status line's phrase in place of the usual one, when given.
    void Route(const std::string& path, Answer answer, std::string reason = {});
    std::string Url(const std::string& path) const;
    int Port() const { return port_; }
    int RequestCount() const { return requests_.load(); }

    // A loopback port with nothing listening on it.
    static int ClosedPort();

private:
    void Serve();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Answer> routes_;
    std::map<std::string, std::string> reasons_;
    std::thread thread_;
};

}  // namespace cubefly::test
