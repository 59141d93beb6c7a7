/*
 * Turns WAV bytes or decoded samples into a backend buffer that lives as long as its AudioClip.
 * Both loaders log an error and return null when decoding fails, and otherwise pass the result to
 * Create.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/WavFile.h"

namespace cubefly {

std::shared_ptr<AudioClip> AudioClip::Create(std::shared_ptr<AudioBackend> output, std::string name,
                                             const PcmClip& pcm) {
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(output), pcm));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::shared_ptr<AudioBackend> output,
                                              std::string name, std::string_view bytes) {
    WavDecode decoded = DecodeWav(bytes);
    if (!decoded.clip) {
        Log::Error(kLoadError + name + ": " + decoded.error);
        return nullptr;
    }
    return Create(std::move(output), std::move(name), *decoded.clip);
}

std::shared_ptr<AudioClip> AudioClip::FromResource(std::shared_ptr<AudioBackend> output,
                                                   const Resources& resources,
                                                   std::string_view path) {
    const std::optional<std::string> bytes = resources.ReadText(path);
    if (!bytes) {
        Log::Error(kLoadError + std::string(path) + ": missing");
        return nullptr;
    }
    WavDecode decoded = DecodeWav(*bytes);
    if (!decoded.clip) {
        Log::Error(kLoadError + std::string(path) + ": " + decoded.error);
        return nullptr;
    }
    // The clip is named after the file without folder or extension: "sfx/click.wav" gives "click",
    // so equal file names in different folders give equal clip names.
    return Create(std::move(output), std::filesystem::path(std::string(path)).stem().string(),
                  *decoded.clip);
}

// The backend must not be null, since the buffer is made through it right here. It is reached
// through the member because the parameter has already been moved from, so the member has to be
// initialised before the buffer.
AudioClip::AudioClip(std::string name, std::shared_ptr<AudioBackend> backend, const PcmClip& pcm)
    : name_(std::move(name)),
      backend_(std::move(backend)),
      buffer_(backend_->CreateBuffer(pcm)),
      length_(pcm.Duration()),
      frequency_(pcm.sampleRate),
      channels_(pcm.channels) {}

AudioClip::~AudioClip() {
    // The clip's shared hold on the backend keeps it alive until the buffer has been given back.
    backend_->DestroyBuffer(buffer_);
}

}  // namespace cubefly
