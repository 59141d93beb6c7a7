// Shared by the fuzz targets: one scratch folder per process, a quiet log, a
// check that turns a broken rule into a crash libFuzzer keeps the input of, and
// the one run context of the process, whose HTTP answers every request with the
// bytes of the input under test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Http.h"

namespace cubefly {

class RunContext;

namespace fuzz {

inline std::string_view Bytes(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Made at first use under the system's temporary folder, removed at exit; every
// file a target writes lives in it.
const std::filesystem::path& ScratchDir();

// Creates or replaces the whole file.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
std::string ReadFile(const std::filesystem::path& path);

// Keeps the game's log off standard error, where libFuzzer reports; the
// environment variable CUBEFLY_FUZZ_LOG=1 lets it through while debugging.
void QuietLog();

// True when the text is valid UTF-8, as the JSON writer requires of strings.
bool IsUtf8(std::string_view text);

[[noreturn]] void Fail(const char* file, int line, const char* condition);

// Answers every GET at the next poll with success and the body set last.
class CannedHttpClient final : public HttpClient {
public:
    void SetBody(std::string body) { body_ = std::move(body); }

    std::shared_ptr<HttpRequest> Get(std::string_view url) override;
    void Poll() override;
    size_t PendingCount() const override { return pending_.size(); }

private:
    std::string body_;
    std::vector<std::weak_ptr<HttpRequest>> pending_;
};

// The run context of the process, made at first use: its data directory in
// the scratch folder, the resources of the source tree, no sound, a wall clock
// that stands still and the canned HTTP client.
RunContext& Context();
CannedHttpClient& Http();

// The wall-clock time the context's clock shows.
constexpr double kNow = 1'700'000'000.0;

}  // namespace fuzz
}  // namespace cubefly

// A rule of the code under test that the input broke.
#define CUBEFLY_FUZZ_CHECK(condition)                              \
    do {                                                           \
        if (!(condition)) {                                        \
            ::cubefly::fuzz::Fail(__FILE__, __LINE__, #condition); \
        }                                                          \
    } while (false)
