// A named piece of sound, uploaded once to the audio output of the run. Clips
// are shared: the scene's clip lists and every source that plays one hold it.
// The name is the file's name without its folder and extension ("click").
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/AudioBackend.h"

namespace cubefly {

class Resources;

class AudioClip {
public:
    // Uploads the samples to the audio output (the run's: RunContext::AudioShared).
    static std::shared_ptr<AudioClip> Create(std::shared_ptr<AudioBackend> output, std::string name,
                                             const PcmClip& pcm);
    // A WAV file's bytes; nothing (logged) when they are not a usable WAV.
    static std::shared_ptr<AudioClip> FromWav(std::shared_ptr<AudioBackend> output,
                                              std::string name, std::string_view bytes);
    // A WAV resource such as "assets/sounds/click.wav"; nothing (logged) when
    // it is missing or unusable.
    static std::shared_ptr<AudioClip> FromResource(std::shared_ptr<AudioBackend> output,
                                                   const Resources& resources,
                                                   std::string_view path);

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& GetName() const { return name_; }
    double GetLength() const { return length_; }  // seconds
    int GetFrequency() const { return frequency_; }
    int GetChannels() const { return channels_; }

    AudioBufferId Buffer() const { return buffer_; }
    const std::shared_ptr<AudioBackend>& Backend() const { return backend_; }

    static constexpr const char* kLoadError = "Audio clip could not be loaded: ";

private:
    AudioClip(std::string name, std::shared_ptr<AudioBackend> backend, const PcmClip& pcm);

    std::string name_;
    std::shared_ptr<AudioBackend> backend_;
    AudioBufferId buffer_ = 0;
    double length_ = 0.0;
    int frequency_ = 0;
    int channels_ = 0;
};

}  // namespace cubefly
