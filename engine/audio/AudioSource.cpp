/*
 * Drives one backend source that is made lazily: the first call that needs the output fetches it
 * through the engine's context, creates the source and hands it the stored volume. Later calls
 * reuse that pair, and the destructor returns the source only if one was made.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/Engine.h"
#include "engine/RunContext.h"

namespace cubefly {

AudioSource::~AudioSource() {
    if (backend_) {
        backend_->DestroySource(source_);
    }
}

AudioBackend& AudioSource::Output() {
    if (!backend_) {
        backend_ = GetEngine().Context().AudioShared();
        source_ = backend_->CreateSource();
        backend_->SetGain(source_, volume_);
    }
    return *backend_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    assert((!clip || clip->Backend().get() == &Output()) &&
           "a clip plays on the output it was made on");
    // The source switches buffers before clip_ drops what may be the last reference to the old
    // clip.
    Output().SetBuffer(source_, clip ? clip->Buffer() : 0);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    Output().SetGain(source_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Output().SetLooping(source_, loop);
}

void AudioSource::Play() {
    if (clip_) {
        Output().Play(source_);
    }
}

void AudioSource::Pause() {
    Output().Pause(source_);
}

void AudioSource::UnPause() {
    Output().Resume(source_);
}

void AudioSource::Stop() {
    Output().Stop(source_);
}

bool AudioSource::IsPlaying() const {
    // Asks without going through Output, so a query creates no source; before first use the answer
    // is false.
    return backend_ && backend_->IsPlaying(source_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace cubefly
