// The desktop audio output: OpenAL Soft, one device and one context per
// backend. OpenAL Soft picks its output driver once per process, at its first
// use; Open applies the settings' headless outputs (null, wave file) through
// its configuration before that first use. The library is loaded at the
// first Open, not at the program's start (see LoadedLibrary).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/AudioBackend.h"
#include "platform/AudioSettings.h"

namespace cubefly {

class OpenAlAudioBackend final : public AudioBackend {
public:
    // The backend, or nothing (with the reason in `error`) when no device opens.
    static std::unique_ptr<OpenAlAudioBackend> Open(const AudioSettings& settings,
                                                    std::string& error);
    ~OpenAlAudioBackend() override;
    OpenAlAudioBackend(const OpenAlAudioBackend&) = delete;
    OpenAlAudioBackend& operator=(const OpenAlAudioBackend&) = delete;

    std::string_view Name() const override { return "OpenAL Soft"; }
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

    const std::string& DeviceName() const { return deviceName_; }

private:
    OpenAlAudioBackend(void* device, void* context, std::string deviceName);
    void MakeCurrent() const;
    // False for the id 0 (no source); else makes this backend's context current.
    bool Select(AudioSourceId source) const;
    void Check(const char* what) const;

    void* device_;   // ALCdevice*
    void* context_;  // ALCcontext*
    std::string deviceName_;
    bool sourceLimitLogged_ = false;
};

}  // namespace cubefly
