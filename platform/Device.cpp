#include "platform/Device.h"

#include <algorithm>
#include <cctype>

#include "platform/Log.h"

#if !defined(__EMSCRIPTEN__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace cubefly {

namespace {

constexpr std::string_view kAllowedSchemes[] = {"http://", "https://", "market://"};

bool SpawnSystemOpener(std::string_view url) {
#if defined(__EMSCRIPTEN__)
    (void)url;
    return false;  // the browser build opens addresses through the page
#else
    std::string program = "xdg-open";
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    // The handler returns quickly after passing the address on; reap it.
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
#endif
}

}  // namespace

Device::Device(std::string appVersion, std::string packageId)
    : appVersion_(std::move(appVersion)), packageId_(std::move(packageId)) {}

void Device::SetVSyncInterval(int refreshesPerFrame) {
    vSyncInterval_ = std::clamp(refreshesPerFrame, 1, 4);
}

bool Device::IsOpenableUrl(std::string_view url) {
    const bool schemeOk = std::any_of(std::begin(kAllowedSchemes), std::end(kAllowedSchemes),
                                      [url](std::string_view scheme) {
                                          return url.size() > scheme.size() &&
                                                 url.substr(0, scheme.size()) == scheme;
                                      });
    // Control characters and blanks never belong in an address.
    const bool charsOk = std::none_of(url.begin(), url.end(), [](char c) {
        return std::iscntrl(static_cast<unsigned char>(c)) != 0 || c == ' ';
    });
    return schemeOk && charsOk;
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

}  // namespace cubefly
