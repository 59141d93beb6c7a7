/*
 * Gives results their names, records how a request ended, and supplies a client that fails each
 * request it is given. That client's Get merely queues a weak reference, and the next Poll
 * completes whatever is still held.
 */
#include "platform/Http.h"

#include <cassert>
#include <utility>

namespace cubefly {

std::string_view HttpResultName(HttpResult result) {
    switch (result) {
        case HttpResult::InProgress:
            return "in progress";
        case HttpResult::Success:
            return "success";
        case HttpResult::ConnectionError:
            return "connection error";
        case HttpResult::ProtocolError:
            return "protocol error";
        case HttpResult::DataProcessingError:
            return "data processing error";
    }
    return "unknown";
}

void HttpRequest::Complete(HttpResult result, long responseCode, std::string body,
                           std::string error) {
    // Debug builds stop here on a second completion or on InProgress, which would leave the
    // request looking unfinished.
    assert(!IsDone() && result != HttpResult::InProgress);
    result_ = result;
    responseCode_ = responseCode;
    body_ = std::move(body);
    error_ = std::move(error);
}

std::shared_ptr<HttpRequest> UnavailableHttpClient::Get(std::string_view url) {
    auto request = std::make_shared<HttpRequest>(std::string(url));
    pending_.push_back(request);
    return request;
}

void UnavailableHttpClient::Poll() {
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& weak : pending) {
        // A request its caller has dropped no longer locks and is passed over.
        if (auto request = weak.lock()) {
            request->Complete(HttpResult::ConnectionError, 0, {}, kError);
        }
    }
}

}  // namespace cubefly
