// HTTP GET for the game, frame-driven: Get starts a request and returns at
// once; the transfer advances in Poll, which the host calls once per frame,
// and a request completes only inside a Poll, with one of the results below.
// Time-outs and the body size limit are settings of the client, not of callers.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cubefly {

enum class HttpResult {
    InProgress,
    Success,              // the whole body arrived (an HTTP status below 400, or a file was read)
    ConnectionError,      // no answer: bad address, refused, unreachable, timed out
    ProtocolError,        // the server answered with an HTTP error status (400 and up)
    DataProcessingError,  // an answer that could not be taken: too large, badly encoded
};

std::string_view HttpResultName(HttpResult result);

// One request. The caller keeps it for as long as it wants the answer; a
// request that nobody holds any more is cancelled at the next Poll.
class HttpRequest {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    const std::string& Url() const { return url_; }
    bool IsDone() const { return result_ != HttpResult::InProgress; }
    HttpResult Result() const { return result_; }
    // The HTTP status of the last answer; 0 when there was none (or for files).
    long ResponseCode() const { return responseCode_; }
    // The body as received (also on a protocol error, where the server sent one).
    const std::string& Body() const { return body_; }
    // The body handed over without a copy; Body() is empty afterwards.
    std::string TakeBody() { return std::move(body_); }
    // What went wrong, for the log; empty on success.
    const std::string& Error() const { return error_; }

    // Called by the client that runs the request, once.
    void Complete(HttpResult result, long responseCode, std::string body, std::string error);

private:
    std::string url_;
    HttpResult result_ = HttpResult::InProgress;
    long responseCode_ = 0;
    std::string body_;
    std::string error_;
};

struct HttpSettings {
    // Longest wait for a connection to be set up.
    double connectTimeoutSeconds = 10.0;
    // Longest a whole request may take, connection included.
    double totalTimeoutSeconds = 30.0;
    // Larger bodies end the request with a data-processing error.
    size_t maxBodyBytes = 16u * 1024u * 1024u;
    int maxRedirects = 5;
    std::string userAgent;  // empty: "Cubefly/<version>"
    // Local files are read on a thread of the client's, never in Poll. For
    // runs whose frames must not depend on the machine's speed (the headless
    // driver, the screenshot mode), Poll waits for the reads under way instead
    // of looking again next frame.
    bool waitForLocalFiles = false;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    // Starts a GET of url ("http://", "https://" or "file://"); never blocks
    // and never completes the request before the next Poll. A "file://"
    // address must name a regular file (a pipe or a device is refused).
    virtual std::shared_ptr<HttpRequest> Get(std::string_view url) = 0;
    // Advances every transfer without blocking and completes those that ended.
    virtual void Poll() = 0;
    // Requests started and not yet completed or cancelled.
    virtual size_t PendingCount() const = 0;
};

// Stands in where the build has no HTTP transport yet: every request ends with
// a connection error at the next Poll.
class UnavailableHttpClient final : public HttpClient {
public:
    std::shared_ptr<HttpRequest> Get(std::string_view url) override;
    void Poll() override;
    size_t PendingCount() const override { return pending_.size(); }

    static constexpr const char* kError = "HTTP is not available in this build";

private:
    std::vector<std::weak_ptr<HttpRequest>> pending_;
};

}  // namespace cubefly
