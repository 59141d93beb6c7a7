/*
 * Fetches addresses for HttpRequest objects in two steps. Get starts a network fetch, reads a
 * local file or notes a refusal, and in each case queues a Transfer; Poll later moves finished
 * results out of the queue and completes their requests. Network transfers are known to JavaScript
 * by a non-zero fetch id, which must be released once, while the others have their result filled
 * in from the start. The queue holds requests weakly, so the caller's pointer is what keeps a
 * request wanted.
 */
#include "platform/web/WebHttpClient.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

namespace cubefly {

extern "C" {
// From WebHttp.js. States: 0 in progress, else the HttpResult it ended with.
int cubefly_http_start(const char* url, double connectMs, double totalMs, double maxBytes);
int cubefly_http_state(int id);
int cubefly_http_status(int id);
int cubefly_http_body_size(int id);
void cubefly_http_copy_body(int id, char* target);
char* cubefly_http_error(int id);  // malloc'ed
void cubefly_http_release(int id);
}

namespace {

constexpr std::string_view kFileScheme = "file://";

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool IsWebAddress(std::string_view url) {
    return StartsWith(url, "http://") || StartsWith(url, "https://");
}

// The JavaScript side reports the HttpResult's value; anything else is a bug.
HttpResult ResultOf(int state) {
    switch (state) {
        case static_cast<int>(HttpResult::Success):
            return HttpResult::Success;
        case static_cast<int>(HttpResult::ProtocolError):
            return HttpResult::ProtocolError;
        case static_cast<int>(HttpResult::DataProcessingError):
            return HttpResult::DataProcessingError;
        // ConnectionError's own value lands here too, along with values that none of the cases
        // name.
        default:
            return HttpResult::ConnectionError;
    }
}

}  // namespace

WebHttpClient::WebHttpClient(HttpSettings settings) : settings_(std::move(settings)) {}

// Requests still held by a caller are completed with an error, so nobody is left waiting for a
// Poll that will not come. Running fetches are released first.
WebHttpClient::~WebHttpClient() {
    for (auto& transfer : transfers_) {
        if (transfer->fetchId != 0) {
            cubefly_http_release(transfer->fetchId);
        }
        if (auto request = transfer->request.lock()) {
            request->Complete(HttpResult::ConnectionError, 0, {}, kShutDownError);
        }
    }
}

// The request is never completed inside this call, even when the answer is already known, so the
// caller can finish setting it up before the next Poll. Dropping the returned pointer abandons the
// request.
std::shared_ptr<HttpRequest> WebHttpClient::Get(std::string_view url) {
    auto request = std::make_shared<HttpRequest>(std::string(url));
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    if (IsWebAddress(url)) {
        // The address is taken from the request's own string because a string_view need not end in
        // a null character. The settings are in seconds and JavaScript wants milliseconds: 2.5
        // becomes 2500.
        transfer->fetchId = cubefly_http_start(
            request->Url().c_str(), settings_.connectTimeoutSeconds * 1000.0,
            settings_.totalTimeoutSeconds * 1000.0, static_cast<double>(settings_.maxBodyBytes));
    } else if (StartsWith(url, kFileScheme)) {
        ReadFile(*transfer, url.substr(kFileScheme.size()));
    } else {
        transfer->result = HttpResult::ConnectionError;
        transfer->error = kUnsupportedSchemeError + std::string(url);
    }
    transfers_.push_back(std::move(transfer));
    return request;
}

void WebHttpClient::ReadFile(Transfer& transfer, std::string_view path) {
    const std::string name(path);
    std::error_code error;
    // Regular files only: the page's file system has devices too (/dev/urandom).
    if (!std::filesystem::is_regular_file(name, error)) {
        transfer.result = HttpResult::ConnectionError;
        transfer.error = "Couldn't open file " + name;
        return;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        transfer.result = HttpResult::ConnectionError;
        transfer.error = "Couldn't open file " + name;
        return;
    }
    std::string body;
    char chunk[16384];
    // The last read usually comes up short and fails, yet gcount still tells how much arrived. A
    // file of 20000 bytes gives 16384, then a failed read with 3616 that must be kept; the next
    // read gives 0 and ends the loop.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        body.append(chunk, static_cast<size_t>(in.gcount()));
        // Checked after each chunk, so the text outgrows the limit by at most one chunk before
        // reading stops. A file of exactly the limit passes.
        if (body.size() > settings_.maxBodyBytes) {
            transfer.result = HttpResult::DataProcessingError;
            transfer.error = "Response body exceeds the limit of " +
                             std::to_string(settings_.maxBodyBytes) + " bytes";
            return;
        }
    }
    transfer.result = HttpResult::Success;
    transfer.body = std::move(body);
}

void WebHttpClient::Poll() {
    // Completions may start new requests; those wait for the next Poll.
    std::vector<std::unique_ptr<Transfer>> transfers = std::move(transfers_);
    // A moved-from vector has no promised content, and unfinished transfers are put back into this
    // one below.
    transfers_.clear();
    std::vector<std::unique_ptr<Transfer>> finished;
    for (auto& transfer : transfers) {
        // The caller let go of the request, so there is nobody to complete; the transfer is
        // dropped here with its result.
        if (transfer->request.expired()) {
            if (transfer->fetchId != 0) {
                cubefly_http_release(transfer->fetchId);  // aborts the fetch
            }
            continue;
        }
        if (transfer->fetchId != 0) {
            const int state = cubefly_http_state(transfer->fetchId);
            if (state == static_cast<int>(HttpResult::InProgress)) {
                transfers_.push_back(std::move(transfer));
                continue;
            }
            // Status, body and error are all looked up by this id, so the release has to come
            // after the last of them. Zeroing fetchId then marks the transfer as owning no fetch.
            const int id = transfer->fetchId;
            transfer->result = ResultOf(state);
            transfer->status = cubefly_http_status(id);
            transfer->body.resize(static_cast<size_t>(cubefly_http_body_size(id)));
            if (!transfer->body.empty()) {
                cubefly_http_copy_body(id, transfer->body.data());
            }
            char* error = cubefly_http_error(id);
            transfer->error = error != nullptr ? error : "";
            std::free(error);
            cubefly_http_release(id);
            transfer->fetchId = 0;
        }
        finished.push_back(std::move(transfer));
    }
    // Completing waits until the sorting above is over, because a completion may call Get and so
    // change transfers_. It may also drop another request in this list, hence the second look at
    // each weak pointer.
    for (auto& transfer : finished) {
        if (auto request = transfer->request.lock()) {
            request->Complete(transfer->result, transfer->status, std::move(transfer->body),
                              std::move(transfer->error));
        }
    }
}

}  // namespace cubefly
