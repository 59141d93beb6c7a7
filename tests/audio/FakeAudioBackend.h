// An audio output for tests that plays nothing but remembers everything: each
// source's clip, gain, loop flag and whether it is playing. A sound plays
// until the test ends it (Finish) or the source is stopped.
#pragma once

#include <map>
#include <string_view>

#include "platform/AudioBackend.h"

namespace cubefly::test {

class FakeAudioBackend final : public AudioBackend {
public:
    struct Source {
        AudioBufferId buffer = 0;
        float gain = 1.0f;
        bool looping = false;
        bool playing = false;
        bool paused = false;
        int plays = 0;
    };

    std::string_view Name() const override { return "fake"; }
    bool IsAudible() const override { return true; }

    AudioBufferId CreateBuffer(const PcmClip&) override { return ++lastBuffer_; }
    void DestroyBuffer(AudioBufferId) override {}
    AudioSourceId CreateSource() override {
        sources_[++lastSource_] = {};
        return lastSource_;
    }
    void DestroySource(AudioSourceId source) override { sources_.erase(source); }
    void SetBuffer(AudioSourceId source, AudioBufferId buffer) override {
        Stop(source);
        sources_[source].buffer = buffer;
    }
    void SetGain(AudioSourceId source, float gain) override { sources_[source].gain = gain; }
    void SetLooping(AudioSourceId source, bool looping) override {
        sources_[source].looping = looping;
    }
    void Play(AudioSourceId source) override {
        auto& s = sources_[source];
        s.playing = true;
        s.paused = false;
        ++s.plays;
    }
    void Pause(AudioSourceId source) override {
        auto& s = sources_[source];
        if (s.playing) {
            s.playing = false;
            s.paused = true;
        }
    }
    void Resume(AudioSourceId source) override {
        auto& s = sources_[source];
        if (s.paused) {
            s.playing = true;
            s.paused = false;
        }
    }
    void Stop(AudioSourceId source) override {
        auto& s = sources_[source];
        s.playing = false;
        s.paused = false;
    }
    bool IsPlaying(AudioSourceId source) const override {
        const auto found = sources_.find(source);
        return found != sources_.end() && found->second.playing;
    }

    // Ends every sound, as if all had played to their end.
    void FinishAll() {
        for (auto& [id, s] : sources_) {
            s.playing = false;
        }
    }
    size_t SourceCount() const { return sources_.size(); }

private:
    AudioBufferId lastBuffer_ = 0;
    AudioSourceId lastSource_ = 0;
    std::map<AudioSourceId, Source> sources_;
};

}  // namespace cubefly::test
