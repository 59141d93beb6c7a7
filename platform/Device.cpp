#include "platform/Device.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

#if defined(__EMSCRIPTEN__)
extern "C" int cubefly_page_open_url(const char* url);  // platform/web/WebPage.js
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <system_error>
#include <thread>
extern char** environ;
#endif

namespace cubefly {

namespace {

constexpr std::string_view kAllowedSchemes[] = {"http://", "https://", "market://"};
constexpr const char* kRefusedStoreIdLog = "Refused to open the store page of an invalid id: ";
constexpr std::string_view kMarketScheme = "market://";
constexpr std::string_view kMarketDetails = "market://details?";
constexpr std::string_view kStoreDetails = "https://play.google.com/store/apps/details?";
constexpr std::string_view kStoreRoot = "https://play.google.com/store/";

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

[[maybe_unused]] constexpr const char* kNoReaperLog =
    "The address handler was started but cannot be waited for";

#if !defined(__EMSCRIPTEN__)
// Waits for the handler on a thread of its own, so that it leaves no zombie
// behind however long it runs (without a desktop session the handler is the
// browser itself, for as long as the player keeps it open).
void ReapLater(pid_t child) {
    try {
        std::thread([child] {
            int status = 0;
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        Log::Error(kNoReaperLog);
    }
}
#endif

// Starts the system's handler detached: in a session of its own (a Ctrl+C
// meant for the game does not reach it), reading nothing from the game's
// input. Answers whether it could be started; what it does next is its own.
bool SpawnSystemOpener(std::string_view url) {
#if defined(__EMSCRIPTEN__)
    // A new tab; a browser cannot open store addresses, so they go to the store's web page.
    const std::string address = Device::BrowserAddress(url);
    return cubefly_page_open_url(address.c_str()) != 0;
#else
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_init(&attributes);
#ifdef POSIX_SPAWN_SETSID
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
#else
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);  // a group of its own
#endif
    pid_t child = 0;
    const int failed = posix_spawnp(&child, program.c_str(), &actions, &attributes, argv, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        return false;
    }
    ReapLater(child);
    return true;
#endif
}

}  // namespace

Device::Device(std::string appVersion, std::string packageId)
    : appVersion_(std::move(appVersion)), packageId_(std::move(packageId)) {}

void Device::SetVSyncInterval(int refreshesPerFrame) {
    vSyncInterval_ = std::clamp(refreshesPerFrame, 1, 4);
}

bool Device::IsOpenableUrl(std::string_view url) {
    const bool schemeOk = std::any_of(
        std::begin(kAllowedSchemes), std::end(kAllowedSchemes), [url](std::string_view scheme) {
            return url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme;
        });
    // Control characters and blanks never belong in an address.
    const bool charsOk = std::none_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) != 0 || c == ' ';
    });
    return schemeOk && charsOk;
}

std::string Device::BrowserAddress(std::string_view url) {
    if (url.substr(0, kMarketDetails.size()) == kMarketDetails) {
        return std::string(kStoreDetails) + std::string(url.substr(kMarketDetails.size()));
    }
    if (url.substr(0, kMarketScheme.size()) == kMarketScheme) {
        return std::string(kStoreRoot) + std::string(url.substr(kMarketScheme.size()));
    }
    return std::string(url);
}

bool Device::OpenUrl(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        Log::Error("Refused to open address: " + std::string(url));
        return false;
    }
    const bool opened = opener_ ? opener_(url) : SpawnSystemOpener(url);
    if (!opened) {
        Log::Error("No handler opened the address: " + std::string(url));
    }
    return opened;
}

bool Device::IsStoreId(std::string_view id) {
    int segments = 0;
    size_t start = 0;
    while (start <= id.size()) {
        size_t end = id.find('.', start);
        if (end == std::string_view::npos) {
            end = id.size();
        }
        const std::string_view segment = id.substr(start, end - start);
        if (segment.empty() || !IsAsciiLetter(segment.front()) ||
            !std::all_of(segment.begin(), segment.end(), [](char c) {
                return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
            })) {
            return false;
        }
        ++segments;
        start = end + 1;
    }
    return segments >= 2;
}

bool Device::OpenStorePage(std::string_view storeId) {
    if (!IsStoreId(storeId)) {
        Log::Error(kRefusedStoreIdLog + std::string(storeId));
        return false;
    }
    return OpenUrl(kStoreUrlPrefix + std::string(storeId));
}

}  // namespace cubefly
