// The desktop HTTP client: libcurl's multi interface, driven by Poll without
// ever waiting on the network. Name resolution runs in libcurl's resolver
// thread, "file://" addresses are read on a thread of the client's (regular
// files only: a pipe or a device would block a reader for good); every
// request completes on the thread that calls Poll. libcurl (with the many
// libraries it brings) is loaded at the first request for a remote address,
// not at the program's start; where it cannot be loaded such requests fail
// with a connection error that says so.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Http.h"
#include "platform/WorkerThread.h"

namespace cubefly {

class CurlHttpClient final : public HttpClient {
public:
    explicit CurlHttpClient(HttpSettings settings = {});
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    std::shared_ptr<HttpRequest> Get(std::string_view url) override;
    void Poll() override;
    size_t PendingCount() const override { return transfers_.size(); }

    const HttpSettings& Settings() const { return settings_; }

    // The error text of a request cancelled because the client shut down.
    static constexpr const char* kShutDownError = "The HTTP client shut down";

private:
    struct Transfer;
    struct LocalRead;

    void StartLocalRead(Transfer& transfer);
    // Loads libcurl and makes the multi handle, once; false when either failed.
    bool SetUp();
    void Finish(Transfer& transfer, int curlCode);
    void FinishLocalRead(Transfer& transfer);
    void Remove(Transfer& transfer);

    HttpSettings settings_;
    const struct CurlApi* api_ = nullptr;
    void* multi_ = nullptr;  // CURLM*, kept out of the header
    bool setUp_ = false;
    std::string unavailable_;  // why no remote request can be made
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::unique_ptr<WorkerThread> files_;  // started with the first local read
};

}  // namespace cubefly
