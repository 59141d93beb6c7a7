/*
 * Holds what lives as long as the fuzzing process, the scratch folder and the run context, along
 * with the helpers the targets call on each input. Both are function-local statics, built on first
 * use. Building the context asks for the scratch folder, so the folder is complete first and, as
 * statics are destroyed in reverse order, is removed only after the context is gone. An HTTP
 * request stays pending until Poll answers it with the body set at that moment.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "engine/RunContext.h"
#include "platform/Log.h"
#include "platform/WallClock.h"

namespace cubefly::fuzz {

namespace {

// Removes the folder when the process ends normally (libFuzzer ends a run of
// a fixed number of inputs through exit). After a crash it stays, next to the
// crash's input, for a look.
class Scratch {
public:
    Scratch() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "cubefly-fuzz-XXXXXX").string();
        // mkdtemp writes the unique name over the X's in place, so the pattern has to be a
        // writable string and afterwards holds the real path.
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::fprintf(stderr, "cubefly fuzz: cannot make a scratch folder %s\n",
                         pattern.c_str());
            std::abort();
        }
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

struct Run {
    CannedHttpClient* http = nullptr;
    std::unique_ptr<RunContext> context;

    Run() {
        PlatformOptions platform;
        platform.dataDir = ScratchDir() / "data";
        platform.resourceRoot = CUBEFLY_SOURCE_DIR;
        platform.logToFile = false;
        PlatformServicesOptions services;
        services.audio.output = AudioSettings::Output::Silent;
        services.clock = std::make_unique<ManualWallClock>(kNow);
        auto client = std::make_unique<CannedHttpClient>();
        // The raw pointer is taken before the client is moved into the services; it only borrows,
        // so it must not be used once the context is gone.
        http = client.get();
        services.httpClient = std::move(client);
        context = std::make_unique<RunContext>(std::move(platform), std::move(services));
    }
};

Run& TheRun() {
    static Run run;
    return run;
}

}  // namespace

const std::filesystem::path& ScratchDir() {
    static Scratch scratch;
    return scratch.Path();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cubefly fuzz: cannot write %s\n", path.c_str());
        std::abort();
    }
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void QuietLog() {
    const char* wanted = std::getenv("CUBEFLY_FUZZ_LOG");
    Log::SetStderrEnabled(wanted != nullptr && std::string_view(wanted) == "1");
}

// Lets the JSON writer judge: dump() in its default strict mode throws a type_error on a string
// that is not valid UTF-8.
bool IsUtf8(std::string_view text) {
    try {
        (void)nlohmann::json(std::string(text)).dump();
        return true;
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
}

void Fail(const char* file, int line, const char* condition) {
    std::fprintf(stderr, "cubefly fuzz: %s:%d: rule broken: %s\n", file, line, condition);
    std::abort();
}

std::shared_ptr<HttpRequest> CannedHttpClient::Get(std::string_view url) {
    auto request = std::make_shared<HttpRequest>(std::string(url));
    pending_.push_back(request);
    return request;
}

void CannedHttpClient::Poll() {
    // The list is emptied before any request completes, so a Get made during a completion waits
    // for the next poll and cannot disturb this loop. Only weak pointers are held, so a request
    // its caller has dropped is skipped.
    auto pending = std::move(pending_);
    pending_.clear();
    for (const auto& weak : pending) {
        if (auto request = weak.lock()) {
            request->Complete(HttpResult::Success, 200, body_, {});
        }
    }
}

RunContext& Context() {
    return *TheRun().context;
}

CannedHttpClient& Http() {
    return *TheRun().http;
}

}  // namespace cubefly::fuzz
