// An audio output that opens its device later than it is made: opening a
// device takes milliseconds that the first frame should not wait for, while
// the scenes want to make their clips and sources from the start. Until Open,
// buffers and sources are kept here with their settings (buffer, gain, loop
// flag); Open makes them on the real output and forwards every call from then
// on. Plays asked before Open are dropped, as on a device that was not ready:
// a sound heard late would be heard at the wrong moment. OpenInBackground
// opens the device on a thread of its own (a device takes milliseconds to
// open, a frame should not wait for them); the calls that follow take the
// device over as soon as it is there. Every call comes from one thread.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/AudioBackend.h"

namespace cubefly {

class DeferredAudioBackend final : public AudioBackend {
public:
    // Opens the real output; null with the reason in `failure` when it cannot.
    // It may run on another thread: it must not log.
    using Opener = std::function<std::shared_ptr<AudioBackend>(std::string& failure)>;

    explicit DeferredAudioBackend(Opener opener, std::string failureLog = {});
    ~DeferredAudioBackend() override;

    // Opens the real output (once; later calls do nothing) and moves what was
    // made so far onto it. A failure is logged (`failureLog` + the reason)
    // and the output stays silent.
    void Open();
    // The same on a thread of its own; the device is taken over by the first
    // call after it is open (or by Open, which waits for it).
    void OpenInBackground();
    bool IsOpen() const;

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
    // Takes over the device a background open has made, if it is ready.
    void TakeOverIfOpened() const;
    void Adopt(std::shared_ptr<AudioBackend> real, const std::string& failure);

    Opener opener_;
    std::string failureLog_;
    std::shared_ptr<AudioBackend> real_;
    std::thread opening_;
    std::atomic<bool> opened_{false};  // the background open has finished
    std::shared_ptr<AudioBackend> openedBackend_;
    std::string openFailure_;
    std::map<AudioBufferId, PendingBuffer> buffers_;
    std::map<AudioSourceId, PendingSource> sources_;
    AudioBufferId lastBuffer_ = 0;
    AudioSourceId lastSource_ = 0;
};

}  // namespace cubefly
