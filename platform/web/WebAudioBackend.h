// The browser build's audio output: one Web Audio context, a buffer per clip
// and a gain per source. Browsers hold audio until the player's first
// gesture; the context is resumed at the first touch, click or key. A sound
// asked for before that is not kept for later (it would play late, over
// whatever the player does next): it is skipped, and a looping one starts when
// the audio is let through.
#pragma once

#include <memory>
#include <string>

#include "platform/AudioBackend.h"

namespace cubefly {

class WebAudioBackend final : public AudioBackend {
public:
    // The backend, or nothing (with the reason in `error`) when the browser
    // has no Web Audio.
    static std::unique_ptr<WebAudioBackend> Open(std::string& error);
    ~WebAudioBackend() override;
    WebAudioBackend(const WebAudioBackend&) = delete;
    WebAudioBackend& operator=(const WebAudioBackend&) = delete;

    std::string_view Name() const override { return "Web Audio"; }
    bool IsAudible() const override { return true; }

    AudioBufferId CreateBuffer(const PcmClip& clip) override;
    void DestroyBuffer(AudioBufferId buffer) override;
    AudioSourceId CreateSource() override;
    void DestroySource(AudioSourceId source) override;
    void SetBuffer(AudioSourceId source, AudioBufferId buffer) override;
    void SetGain(AudioSourceId source, float gain) override;
    void SetLooping(AudioSourceId source, bool looping) override;
    void Play(AudioSourceId source) override;
    void Pause(AudioSourceId source) override;
    void Resume(AudioSourceId source) override;
    void Stop(AudioSourceId source) override;
    bool IsPlaying(AudioSourceId source) const override;

    // The browser lets sound through (after the first gesture).
    static bool IsRunning();

    static constexpr const char* kHeldLog =
        "Audio waits for the first touch; sounds before it are skipped";

private:
    WebAudioBackend() = default;
};

}  // namespace cubefly
