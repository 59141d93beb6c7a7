#include "platform/DeferredAudioBackend.h"

namespace cubefly {

DeferredAudioBackend::DeferredAudioBackend(Opener opener) : opener_(std::move(opener)) {}

DeferredAudioBackend::~DeferredAudioBackend() {
    if (real_ == nullptr) {
        return;
    }
    for (const auto& [id, source] : sources_) {
        real_->DestroySource(source.real);
    }
    for (const auto& [id, buffer] : buffers_) {
        real_->DestroyBuffer(buffer.real);
    }
}

void DeferredAudioBackend::Open() {
    if (real_ != nullptr) {
        return;
    }
    real_ = opener_ ? opener_() : nullptr;
    if (real_ == nullptr) {
        real_ = std::make_shared<NullAudioBackend>();
    }
    opener_ = nullptr;
    for (auto& [id, buffer] : buffers_) {
        buffer.real = real_->CreateBuffer(*buffer.clip);
        buffer.clip.reset();
    }
    for (auto& [id, source] : sources_) {
        source.real = real_->CreateSource();
        real_->SetBuffer(source.real, RealBuffer(source.buffer));
        real_->SetGain(source.real, source.gain);
        real_->SetLooping(source.real, source.looping);
    }
}

std::string_view DeferredAudioBackend::Name() const {
    return real_ != nullptr ? real_->Name() : "deferred";
}

bool DeferredAudioBackend::IsAudible() const {
    return real_ == nullptr || real_->IsAudible();
}

AudioBufferId DeferredAudioBackend::RealBuffer(AudioBufferId buffer) const {
    const auto found = buffers_.find(buffer);
    return found != buffers_.end() ? found->second.real : 0;
}

AudioSourceId DeferredAudioBackend::RealSource(AudioSourceId source) const {
    const auto found = sources_.find(source);
    return found != sources_.end() ? found->second.real : 0;
}

AudioBufferId DeferredAudioBackend::CreateBuffer(const PcmClip& clip) {
    PendingBuffer buffer;
    if (real_ != nullptr) {
        buffer.real = real_->CreateBuffer(clip);
        if (buffer.real == 0) {
            return 0;
        }
    } else {
        buffer.clip = clip;
    }
    buffers_.emplace(++lastBuffer_, std::move(buffer));
    return lastBuffer_;
}

void DeferredAudioBackend::DestroyBuffer(AudioBufferId buffer) {
    const auto found = buffers_.find(buffer);
    if (found == buffers_.end()) {
        return;
    }
    if (real_ != nullptr) {
        real_->DestroyBuffer(found->second.real);
    }
    buffers_.erase(found);
}

AudioSourceId DeferredAudioBackend::CreateSource() {
    PendingSource source;
    if (real_ != nullptr) {
        source.real = real_->CreateSource();
        if (source.real == 0) {
            return 0;
        }
    }
    sources_.emplace(++lastSource_, source);
    return lastSource_;
}

void DeferredAudioBackend::DestroySource(AudioSourceId source) {
    const auto found = sources_.find(source);
    if (found == sources_.end()) {
        return;
    }
    if (real_ != nullptr) {
        real_->DestroySource(found->second.real);
    }
    sources_.erase(found);
}

void DeferredAudioBackend::SetBuffer(AudioSourceId source, AudioBufferId buffer) {
    const auto found = sources_.find(source);
    if (found == sources_.end()) {
        return;
    }
    found->second.buffer = buffer;
    if (real_ != nullptr) {
        real_->SetBuffer(found->second.real, RealBuffer(buffer));
    }
}

void DeferredAudioBackend::SetGain(AudioSourceId source, float gain) {
    const auto found = sources_.find(source);
    if (found == sources_.end()) {
        return;
    }
    found->second.gain = gain;
    if (real_ != nullptr) {
        real_->SetGain(found->second.real, gain);
    }
}

void DeferredAudioBackend::SetLooping(AudioSourceId source, bool looping) {
    const auto found = sources_.find(source);
    if (found == sources_.end()) {
        return;
    }
    found->second.looping = looping;
    if (real_ != nullptr) {
        real_->SetLooping(found->second.real, looping);
    }
}

void DeferredAudioBackend::Play(AudioSourceId source) {
    if (real_ != nullptr) {
        real_->Play(RealSource(source));
    }
}

void DeferredAudioBackend::Pause(AudioSourceId source) {
    if (real_ != nullptr) {
        real_->Pause(RealSource(source));
    }
}

void DeferredAudioBackend::Resume(AudioSourceId source) {
    if (real_ != nullptr) {
        real_->Resume(RealSource(source));
    }
}

void DeferredAudioBackend::Stop(AudioSourceId source) {
    if (real_ != nullptr) {
        real_->Stop(RealSource(source));
    }
}

bool DeferredAudioBackend::IsPlaying(AudioSourceId source) const {
    return real_ != nullptr && real_->IsPlaying(RealSource(source));
}

}  // namespace cubefly
