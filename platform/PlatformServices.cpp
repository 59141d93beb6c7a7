/*
 * Chooses an implementation for each service of a run: a replacement passed in the options wins,
 * else a default is made, with browser builds told apart by __EMSCRIPTEN__. Audio has three
 * routes: a given backend, one opened later, or one opened at once. The last two both go through
 * TryOpenAudio, which leaves the logging to its caller.
 */
#include "platform/PlatformServices.h"

#include <string>

#include "platform/Log.h"

#ifndef __EMSCRIPTEN__
#include "platform/CurlHttpClient.h"
#include "platform/OpenAlAudioBackend.h"
#else
#include "platform/web/WebAudioBackend.h"
#include "platform/web/WebHttpClient.h"
#endif

namespace cubefly {

namespace {

// The output, or null with the reason in `failure`; logs nothing (it may run
// on the deferred output's thread).
std::shared_ptr<AudioBackend> TryOpenAudio(const AudioSettings& settings, std::string& failure) {
    // Silence by choice counts as success, so the caller gets a backend and logs no failure.
    if (settings.output == AudioSettings::Output::Silent) {
        return std::make_shared<NullAudioBackend>();
    }
#ifndef __EMSCRIPTEN__
    if (auto backend = OpenAlAudioBackend::Open(settings, failure)) {
        return backend;
    }
#else
    if (auto backend = WebAudioBackend::Open(failure)) {
        return backend;
    }
#endif
    return nullptr;
}

std::shared_ptr<AudioBackend> OpenAudio(const AudioSettings& settings) {
    std::string failure;
    if (auto backend = TryOpenAudio(settings, failure)) {
        return backend;
    }
    Log::Info(PlatformServices::kSilentAudioLog + failure);
    return std::make_shared<NullAudioBackend>();
}

std::unique_ptr<HttpClient> OpenHttp(const HttpSettings& settings) {
#ifndef __EMSCRIPTEN__
    return std::make_unique<CurlHttpClient>(settings);
#else
    return std::make_unique<WebHttpClient>(settings);
#endif
}

}  // namespace

PlatformServices::PlatformServices(PlatformServicesOptions options) {
    clock_ = options.clock ? std::move(options.clock) : std::make_unique<SystemWallClock>();
    options.http.waitForLocalFiles =
        options.http.waitForLocalFiles || options.waitForBackgroundWork;
    http_ = options.httpClient ? std::move(options.httpClient) : OpenHttp(options.http);
    images_ = std::make_unique<ImageDecoder>(options.waitForBackgroundWork);
    haptics_ = options.haptics ? std::move(options.haptics) : std::make_unique<NoHaptics>();
    if (options.audioBackend) {
        audio_ = std::move(options.audioBackend);
    } else if (options.deferAudio) {
        // The callback takes its own copy of the audio settings, because options is gone once the
        // constructor returns, while the device may open much later.
        auto deferred = std::make_shared<DeferredAudioBackend>(
            [settings = options.audio](std::string& failure) {
                return TryOpenAudio(settings, failure);
            },
            kSilentAudioLog);
        // Taken before the move empties the local pointer; audio_ keeps the object alive.
        deferredAudio_ = deferred.get();
        audio_ = std::move(deferred);
    } else {
        audio_ = OpenAudio(options.audio);
    }
}

void PlatformServices::OpenDeferredAudio(bool inBackground) {
    // Null when audio was opened at once or a backend was passed in, even if deferAudio was also
    // set.
    if (deferredAudio_ == nullptr) {
        return;
    }
    if (inBackground) {
        deferredAudio_->OpenInBackground();
    } else {
        deferredAudio_->Open();
    }
}

PlatformServices::~PlatformServices() = default;

}  // namespace cubefly
