// A page program for the browser tests of the fetch-based HTTP client: the
// test calls probe_get(url, connect ms, total ms, max bytes) from the page and
// reads each outcome as one console line, "probe {json}", written in the
// frame (Poll) that completes the request, as the game would see it.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/Http.h"
#include "platform/web/WebHttpClient.h"

namespace {

struct Probe {
    int id = 0;
    std::unique_ptr<cubefly::WebHttpClient> client;
    std::shared_ptr<cubefly::HttpRequest> request;
};

std::vector<Probe>& Probes() {
    static std::vector<Probe> probes;
    return probes;
}

void Poll() {
    for (auto& probe : Probes()) {
        if (!probe.request) {
            continue;
        }
        probe.client->Poll();
        if (!probe.request->IsDone()) {
            continue;
        }
        const cubefly::HttpRequest& request = *probe.request;
        nlohmann::json line;
        line["id"] = probe.id;
        line["result"] = std::string(cubefly::HttpResultName(request.Result()));
        line["status"] = request.ResponseCode();
        line["bodyBytes"] = request.Body().size();
        line["body"] = request.Body().substr(0, 64);
        line["error"] = request.Error();
        line["pending"] = probe.client->PendingCount();
        std::printf("probe %s\n", line.dump().c_str());
        std::fflush(stdout);
        probe.request.reset();
    }
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE int probe_get(const char* url, double connectMs, double totalMs,
                                              double maxBytes) {
    cubefly::HttpSettings settings;
    settings.connectTimeoutSeconds = connectMs / 1000.0;
    settings.totalTimeoutSeconds = totalMs / 1000.0;
    settings.maxBodyBytes = static_cast<size_t>(maxBytes);
    Probe probe;
    probe.id = static_cast<int>(Probes().size()) + 1;
    probe.client = std::make_unique<cubefly::WebHttpClient>(settings);
    probe.request = probe.client->Get(url);
    Probes().push_back(std::move(probe));
    return Probes().back().id;
}

int main() {
    // A file of the page's own file system, for file:// addresses.
    std::ofstream("/probe.txt") << "from the file system";
    std::printf("probe ready\n");
    std::fflush(stdout);
    emscripten_set_main_loop(&Poll, 0, false);
    return 0;
}
