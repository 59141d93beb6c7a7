// The audio output of the device, as the engine's audio sources see it:
// sample buffers and sources that play one buffer each, with a gain, a loop
// flag and play, pause and stop. Sources are non-positional. A backend that
// cannot make a buffer or a source returns 0, and every call on 0 is ignored,
// so the game goes on silently.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace cubefly {

// Decoded sound: 16-bit samples, interleaved when there are two channels.
struct PcmClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<int16_t> samples;

    size_t FrameCount() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
    double Duration() const {
        return sampleRate > 0 ? static_cast<double>(FrameCount()) / sampleRate : 0.0;
    }
};

using AudioBufferId = uint32_t;
using AudioSourceId = uint32_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // For the log: "OpenAL Soft", "silent".
    virtual std::string_view Name() const = 0;
    // False for a backend that plays nothing (no device).
    virtual bool IsAudible() const = 0;

    virtual AudioBufferId CreateBuffer(const PcmClip& clip) = 0;
    // The buffer must not be set on any source any more.
    virtual void DestroyBuffer(AudioBufferId buffer) = 0;

    virtual AudioSourceId CreateSource() = 0;
    virtual void DestroySource(AudioSourceId source) = 0;

    // Stops the source and gives it the buffer (0: none).
    virtual void SetBuffer(AudioSourceId source, AudioBufferId buffer) = 0;
    virtual void SetGain(AudioSourceId source, float gain) = 0;
    virtual void SetLooping(AudioSourceId source, bool looping) = 0;
    // From the beginning of the buffer, also when it was already playing.
    virtual void Play(AudioSourceId source) = 0;
    virtual void Pause(AudioSourceId source) = 0;
    // Goes on from where a pause left it; does nothing unless paused.
    virtual void Resume(AudioSourceId source) = 0;
    virtual void Stop(AudioSourceId source) = 0;
    // Playing now (a paused or finished source is not).
    virtual bool IsPlaying(AudioSourceId source) const = 0;
};

// No output at all: buffers and sources exist, nothing is ever heard, and no
// source is ever playing.
class NullAudioBackend final : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }
    bool IsAudible() const override { return false; }
    AudioBufferId CreateBuffer(const PcmClip&) override { return ++lastBuffer_; }
    void DestroyBuffer(AudioBufferId) override {}
    AudioSourceId CreateSource() override { return ++lastSource_; }
    void DestroySource(AudioSourceId) override {}
    void SetBuffer(AudioSourceId, AudioBufferId) override {}
    void SetGain(AudioSourceId, float) override {}
    void SetLooping(AudioSourceId, bool) override {}
    void Play(AudioSourceId) override {}
    void Pause(AudioSourceId) override {}
    void Resume(AudioSourceId) override {}
    void Stop(AudioSourceId) override {}
    bool IsPlaying(AudioSourceId) const override { return false; }

private:
    AudioBufferId lastBuffer_ = 0;
    AudioSourceId lastSource_ = 0;
};

}  // namespace cubefly
