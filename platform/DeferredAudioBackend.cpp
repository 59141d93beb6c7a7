/*
 * Hands out ids of its own and maps them to those of the real output, so an id given out before
 * the device opens stays valid afterwards. real_ marks the state: while it is null, calls only
 * record settings in the maps; once Adopt has set it, they are forwarded with translated ids.
 * Calls on buffers and sources begin with TakeOverIfOpened, which is where a device opened in the
 * background comes into use on the caller's thread. The opening thread touches just opener_,
 * openedBackend_, openFailure_ and opened_, never the maps.
 */
#include "platform/DeferredAudioBackend.h"

#include "platform/Log.h"

namespace cubefly {

DeferredAudioBackend::DeferredAudioBackend(Opener opener, std::string failureLog)
    : opener_(std::move(opener)), failureLog_(std::move(failureLog)) {}

DeferredAudioBackend::~DeferredAudioBackend() {
    // A std::thread destroyed while joinable ends the program, so an open still under way is
    // waited for. Its device is then adopted, which lets the cleanup below treat both ways of
    // opening alike.
    if (opening_.joinable()) {
        opening_.join();
        TakeOverIfOpened();
    }
    if (real_ == nullptr) {
        return;
    }
    // Sources go before buffers, because a source may still have one of the buffers attached.
    for (const auto& [id, source] : sources_) {
        real_->DestroySource(source.real);
    }
    for (const auto& [id, buffer] : buffers_) {
        real_->DestroyBuffer(buffer.real);
    }
}

void DeferredAudioBackend::Open() {
    // With a background open under way, this blocks until it ends and adopts its result, so the
    // opener doesn't run a second time.
    if (opening_.joinable()) {
        opening_.join();
        TakeOverIfOpened();
        return;
    }
    if (real_ != nullptr) {
        return;
    }
    std::string failure;
    std::shared_ptr<AudioBackend> real = opener_ ? opener_(failure) : nullptr;
    Adopt(std::move(real), failure);
}

void DeferredAudioBackend::OpenInBackground() {
    // Assigning to a thread that is still joinable would end the program, so a repeated call must
    // return here.
    if (real_ != nullptr || opening_.joinable()) {
        return;
    }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    Open();  // a browser build without threads opens it here
    return;
#endif
    opening_ = std::thread([this] {
        std::string failure;
        std::shared_ptr<AudioBackend> real = opener_ ? opener_(failure) : nullptr;
        openedBackend_ = std::move(real);
        openFailure_ = std::move(failure);
        // Stored last: the release pairs with the acquire in TakeOverIfOpened, so whoever sees
        // true also sees the backend and the failure text.
        opened_.store(true, std::memory_order_release);
    });
}

bool DeferredAudioBackend::IsOpen() const {
    TakeOverIfOpened();
    return real_ != nullptr;
}

void DeferredAudioBackend::TakeOverIfOpened() const {
    if (real_ != nullptr || !opened_.load(std::memory_order_acquire)) {
        return;
    }
    // Queries such as IsOpen and Name are const yet may be the first call after the device is
    // ready, so the takeover has to work from them too.
    auto& self = const_cast<DeferredAudioBackend&>(*this);
    if (self.opening_.joinable()) {
        self.opening_.join();
    }
    self.Adopt(std::move(self.openedBackend_), self.openFailure_);
}

void DeferredAudioBackend::Adopt(std::shared_ptr<AudioBackend> real, const std::string& failure) {
    real_ = std::move(real);
    if (real_ == nullptr) {
        if (!failure.empty()) {
            Log::Info(failureLog_ + failure);
        }
        real_ = std::make_shared<NullAudioBackend>();
    }
    opener_ = nullptr;
    // Buffers are made first, since the source loop looks up their new ids through RealBuffer.
    // Entries made before this point hold a clip, which is released once the real output has been
    // given it.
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
    TakeOverIfOpened();
    return real_ != nullptr ? real_->Name() : "deferred";
}

bool DeferredAudioBackend::IsAudible() const {
    TakeOverIfOpened();
    return real_ == nullptr || real_->IsAudible();
}

AudioBufferId DeferredAudioBackend::RealBuffer(AudioBufferId buffer) const {
    const auto found = buffers_.find(buffer);
    // An unknown or already destroyed id becomes 0, the value that also stands for no buffer.
    return found != buffers_.end() ? found->second.real : 0;
}

AudioSourceId DeferredAudioBackend::RealSource(AudioSourceId source) const {
    const auto found = sources_.find(source);
    return found != sources_.end() ? found->second.real : 0;
}

AudioBufferId DeferredAudioBackend::CreateBuffer(const PcmClip& clip) {
    TakeOverIfOpened();
    PendingBuffer buffer;
    if (real_ != nullptr) {
        buffer.real = real_->CreateBuffer(clip);
        // A refused buffer gets no entry and uses up no id; the caller sees 0. Ids handed out
        // start at 1, so the two can't be confused.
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
    TakeOverIfOpened();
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
    TakeOverIfOpened();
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
    TakeOverIfOpened();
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
    TakeOverIfOpened();
    const auto found = sources_.find(source);
    if (found == sources_.end()) {
        return;
    }
    // Keeps this class's id, not the real one, which may not exist yet. For example, source 1 set
    // to buffer 2 before opening is attached in Adopt to whatever real id buffer 2 received.
    found->second.buffer = buffer;
    if (real_ != nullptr) {
        real_->SetBuffer(found->second.real, RealBuffer(buffer));
    }
}

void DeferredAudioBackend::SetGain(AudioSourceId source, float gain) {
    TakeOverIfOpened();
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
    TakeOverIfOpened();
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
    TakeOverIfOpened();
    // Nothing is recorded while closed, so Adopt has no playback to restart. Once open, an unknown
    // source is forwarded as 0.
    if (real_ != nullptr) {
        real_->Play(RealSource(source));
    }
}

void DeferredAudioBackend::Pause(AudioSourceId source) {
    TakeOverIfOpened();
    if (real_ != nullptr) {
        real_->Pause(RealSource(source));
    }
}

void DeferredAudioBackend::Resume(AudioSourceId source) {
    TakeOverIfOpened();
    if (real_ != nullptr) {
        real_->Resume(RealSource(source));
    }
}

void DeferredAudioBackend::Stop(AudioSourceId source) {
    TakeOverIfOpened();
    if (real_ != nullptr) {
        real_->Stop(RealSource(source));
    }
}

bool DeferredAudioBackend::IsPlaying(AudioSourceId source) const {
    TakeOverIfOpened();
    // False while closed, in keeping with plays being dropped then.
    return real_ != nullptr && real_->IsPlaying(RealSource(source));
}

}  // namespace cubefly
