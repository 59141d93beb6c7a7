/*
 * Fetches a text over HTTP as a routine that waits across frames and reports through one of two
 * callbacks.
 */
#include "app/HttpText.h"

#include <memory>

#include "app/ActionUtils.h"
#include "platform/Http.h"

namespace cubefly {

// The url and callbacks are taken by value, so the suspended routine keeps its own copies after
// the caller's are gone.
Routine HttpGetTextRoutine(HttpClient& http, std::string url, ActionT<std::string> onSuccess,
                           ActionT<std::string> onError) {
    const std::shared_ptr<HttpRequest> request = http.Get(url);
    while (!request->IsDone()) {
        co_await NextFrame{};
    }
    switch (request->Result()) {
        case HttpResult::Success:
            ActionUtils::Execute(onSuccess, request->Body());
            break;
        case HttpResult::ConnectionError:
        case HttpResult::ProtocolError:
        case HttpResult::DataProcessingError:
            ActionUtils::Execute(onError, request->Error());
            break;
        case HttpResult::InProgress:
            break;
    }
}

}  // namespace cubefly
