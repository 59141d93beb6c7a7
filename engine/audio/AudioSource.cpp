#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/PlatformServices.h"

namespace cubefly {

AudioSource::AudioSource()
    : backend_(PlatformServices::Current().AudioShared()), source_(backend_->CreateSource()) {
    backend_->SetGain(source_, volume_);
}

AudioSource::~AudioSource() {
    backend_->DestroySource(source_);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    assert((!clip || clip->Backend() == backend_) && "a clip plays on the output it was made on");
    backend_->SetBuffer(source_, clip ? clip->Buffer() : 0);
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    backend_->SetGain(source_, volume_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    backend_->SetLooping(source_, loop);
}

void AudioSource::Play() {
    if (clip_) {
        backend_->Play(source_);
    }
}

void AudioSource::Pause() {
    backend_->Pause(source_);
}

void AudioSource::UnPause() {
    backend_->Resume(source_);
}

void AudioSource::Stop() {
    backend_->Stop(source_);
}

bool AudioSource::IsPlaying() const {
    return backend_->IsPlaying(source_);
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
