// An audio output that opens its device later than it is made: opening a
// device takes milliseconds that the first frame should not wait for, while
// the scenes want to make their clips and sources from the start. Until Open,
// buffers and sources are kept here with their settings (buffer, gain, loop
// flag); Open makes them on the real output and forwards every call from then
// on. Plays asked before Open are dropped, as on a device that was not ready:
// a sound heard late would be heard at the wrong moment.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/AudioBackend.h"

namespace cubefly {

class DeferredAudioBackend final : public AudioBackend {
public:
    using Opener = std::function<std::shared_ptr<AudioBackend>()>;

    explicit DeferredAudioBackend(Opener opener);
    ~DeferredAudioBackend() override;

    // Opens the real output (once; later calls do nothing) and moves what was
    // made so far onto it.
    void Open();
    bool IsOpen() const { return real_ != nullptr; }

    // Before Open: "deferred"; then the real output's.
    std::string_view Name() const override;
    // Before Open: true (sound is expected); then the real output's answer.
    bool IsAudible() const override;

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

private:
    struct PendingSource {
        AudioBufferId buffer = 0;
        float gain = 1.0f;
        bool looping = false;
        AudioSourceId real = 0;
    };
    struct PendingBuffer {
        std::optional<PcmClip> clip;  // dropped once made on the real output
        AudioBufferId real = 0;
    };

    AudioBufferId RealBuffer(AudioBufferId buffer) const;
    AudioSourceId RealSource(AudioSourceId source) const;

    Opener opener_;
    std::shared_ptr<AudioBackend> real_;
    std::map<AudioBufferId, PendingBuffer> buffers_;
    std::map<AudioSourceId, PendingSource> sources_;
    AudioBufferId lastBuffer_ = 0;
    AudioSourceId lastSource_ = 0;
};

}  // namespace cubefly
