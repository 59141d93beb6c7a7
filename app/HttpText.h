// The GET-text routine of the managers that fetch over HTTP: started on its
// owner, it issues the request, waits frame by frame until it completes and
// then calls onSuccess with the body or onError with the platform's error
// text (either may be empty). If the owner goes first, the routine ends and
// the request is cancelled; neither callback runs.
#pragma once

#include <string>

#include "engine/Action.h"
#include "engine/Routine.h"

namespace cubefly {

class HttpClient;

Routine HttpGetTextRoutine(HttpClient& http, std::string url, ActionT<std::string> onSuccess,
                           ActionT<std::string> onError);

}  // namespace cubefly
