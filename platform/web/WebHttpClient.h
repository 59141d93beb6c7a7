// The browser build's HTTP client: the page's fetch, behind the same interface
// and with the same limits as the desktop's. A request waits at most the
// connect time-out for the answer's headers and the total time-out for the
// whole body; the body limit is applied while the body streams in (and to a
// declared length before any of it), so a large answer is never held whole.
// Only http and https go to the network; file:// addresses read the in-memory
// file system (the resources shipped with the build), as files do on the
// desktop. Results arrive in the JavaScript event loop and are handed to their
// requests only inside Poll.
#pragma once

#include <memory>
#include <vector>

#include "platform/Http.h"

namespace cubefly {

class WebHttpClient final : public HttpClient {
public:
    explicit WebHttpClient(HttpSettings settings = {});
    ~WebHttpClient() override;
    WebHttpClient(const WebHttpClient&) = delete;
    WebHttpClient& operator=(const WebHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(std::string_view url) override;
    void Poll() override;
    size_t PendingCount() const override { return transfers_.size(); }

    const HttpSettings& Settings() const { return settings_; }

    static constexpr const char* kShutDownError = "The HTTP client shut down";
    static constexpr const char* kUnsupportedSchemeError =
        "Only http, https and file addresses can be fetched: ";

private:
    struct Transfer {
        std::weak_ptr<HttpRequest> request;
        int fetchId = 0;  // 0: finished before it reached the network
        HttpResult result = HttpResult::InProgress;
        long status = 0;
        std::string body;
        std::string error;
    };

    void ReadFile(Transfer& transfer, std::string_view path);

    HttpSettings settings_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace cubefly
