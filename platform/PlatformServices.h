// The services of one run that sit beside the base Platform bundle: the wall
// clock, HTTP, the image decoder and the audio output, made with the Platform
// inside the run's context (engine/RunContext), through which code reaches it.
// Each service can be replaced through the options (tests pass a manual clock,
// a scripted HTTP client, a recording audio output).
#pragma once

#include <memory>

#include "platform/AudioBackend.h"
#include "platform/AudioSettings.h"
#include "platform/DeferredAudioBackend.h"
#include "platform/Haptics.h"
#include "platform/Http.h"
#include "platform/ImageDecoder.h"
#include "platform/WallClock.h"

namespace cubefly {

struct PlatformServicesOptions {
    HttpSettings http;
    AudioSettings audio;
    // For runs whose frames must not depend on the machine's speed (the
    // headless driver, the screenshot mode): work that a backend does on a
    // thread of its own (local file reads, image decoding) is waited for when
    // the frame thread asks for it, instead of being looked at again next frame.
    bool waitForBackgroundWork = false;
    // The audio device opens at OpenDeferredAudio (a window host calls it
    // once its first frame is on screen) instead of with the services; until
    // then clips and sources are kept and plays are dropped.
    bool deferAudio = false;

    // Replacements; empty: the platform's own.
    std::unique_ptr<WallClock> clock;
    std::unique_ptr<HttpClient> httpClient;
    std::shared_ptr<AudioBackend> audioBackend;
    // The host's vibration motor; empty: none (the desktop has none).
    std::unique_ptr<Haptics> haptics;
};

class PlatformServices {
public:
    explicit PlatformServices(PlatformServicesOptions options = {});
    ~PlatformServices();
    PlatformServices(const PlatformServices&) = delete;
    PlatformServices& operator=(const PlatformServices&) = delete;

    WallClock& Clock() { return *clock_; }
    HttpClient& Http() { return *http_; }
    ImageDecoder& Images() { return *images_; }
    AudioBackend& Audio() { return *audio_; }
    // Clips and sources hold the output they were made on, so that it outlives them.
    const std::shared_ptr<AudioBackend>& AudioShared() const { return audio_; }
    // Opens the audio device of services made with deferAudio, here or on a
    // thread of its own (taken over by the first audio call after it is
    // open); does nothing otherwise or when it is open already.
    void OpenDeferredAudio(bool inBackground = false);
    Haptics& GetHaptics() { return *haptics_; }

    static constexpr const char* kSilentAudioLog = "Audio device unavailable, sound is off: ";

private:
    std::unique_ptr<WallClock> clock_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<ImageDecoder> images_;
    std::shared_ptr<AudioBackend> audio_;
    DeferredAudioBackend* deferredAudio_ = nullptr;  // audio_ itself, when deferred
    std::unique_ptr<Haptics> haptics_;
};

}  // namespace cubefly
