/*
 * Plays clips found by name on sources that all sit on the manager's own node. The two switches
 * work through volume: turning one off sets its sources to 0 and leaves playback running. The
 * stored preference is the truth, and the volumes are brought into line with it at wake-up, on
 * each change and when the sound pool grows.
 */
#include "app/AudioManager.h"

#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RunContext.h"

namespace cubefly {

namespace {

bool ReadSwitch(Preferences& prefs, const char* key) {
    // A key that was never written reads as 1, so the switch starts on; 0 or a negative number
    // means off.
    return prefs.GetInt(key, 1) > 0;
}

}  // namespace

void AudioManager::OnAwake() {
    DontDestroyMonoSingleon::OnAwake();
    musicAudioSource_ = CreateAudioSource();
    musicAudioSource_->SetVolume(musicVolume);
    for (int i = 0; i < kInitialSoundSources; ++i) {
        soundAudioSources_.push_back(CreateAudioSource());
    }
    // The sources must exist by now, since both calls work by setting volumes on them.
    UpdateSoundSetting(SoundOn());
    UpdateMusicSetting(MusicOn());
}

AudioSource* AudioManager::PlaySound(std::string_view name, float volume) {
    GetEngine().Context().Trace().Sound(name, volume);
    const std::shared_ptr<AudioClip>* clip = FindClip(sounds, name);
    if (clip == nullptr) {
        return nullptr;
    }
    AudioSource* source = GetSoundAudioSource();
    source->SetClip(*clip);
    // With sounds switched off the source stands at 0 and must stay there, or the requested volume
    // would undo the switch. With sounds on, a source left at 0.5 by its last sound passes the
    // test and takes the new volume.
    if (source->GetVolume() > kSilentVolume) {
        source->SetVolume(volume);
    }
    source->Play();
    return source;
}

void AudioManager::PlayMusic(std::string_view name, bool loop) {
    const std::shared_ptr<AudioClip>* clip = FindClip(musics, name);
    if (clip == nullptr) {
        return;
    }
    musicAudioSource_->SetClip(*clip);
    musicAudioSource_->SetLoop(loop);
    musicAudioSource_->Play();
}

void AudioManager::PauseMusic() {
    musicAudioSource_->Pause();
}

void AudioManager::UnPauseMusic() {
    musicAudioSource_->UnPause();
}

void AudioManager::StopMusic() {
    musicAudioSource_->Stop();
}

bool AudioManager::SoundOn() const {
    return ReadSwitch(GetEngine().Context().Prefs(), kSoundOnKey);
}

void AudioManager::SetSoundOn(bool isOn) {
    // Stored before it is applied, because a source added to the pool later reads the switch from
    // the preferences.
    GetEngine().Context().Prefs().SetInt(kSoundOnKey, isOn ? 1 : 0);
    UpdateSoundSetting(isOn);
}

bool AudioManager::MusicOn() const {
    return ReadSwitch(GetEngine().Context().Prefs(), kMusicOnKey);
}

void AudioManager::SetMusicOn(bool isOn) {
    GetEngine().Context().Prefs().SetInt(kMusicOnKey, isOn ? 1 : 0);
    UpdateMusicSetting(isOn);
}

void AudioManager::UpdateSoundSetting(bool isOn) {
    SetAllSoundVolume(isOn ? 1.0f : 0.0f);
}

void AudioManager::UpdateMusicSetting(bool isOn) {
    // The track is muted, not stopped, so switching music back on makes it audible again at
    // musicVolume.
    musicAudioSource_->SetVolume(isOn ? musicVolume : 0.0f);
}

AudioSource* AudioManager::CreateAudioSource() {
    auto* source = GetNode().AddComponent<AudioSource>();
    source->playOnAwake = false;
    return source;
}

AudioSource* AudioManager::GetSoundAudioSource() {
    for (AudioSource* source : soundAudioSources_) {
        if (!source->IsPlaying()) {
            return source;
        }
    }
    // With all 10 initial sources busy, an eleventh is made and kept for reuse; the pool does not
    // shrink. It missed earlier volume updates, so it takes its volume from the switch here.
    AudioSource* source = CreateAudioSource();
    source->SetVolume(SoundOn() ? 1.0f : 0.0f);
    soundAudioSources_.push_back(source);
    return source;
}

void AudioManager::SetAllSoundVolume(float volume) {
    for (AudioSource* source : soundAudioSources_) {
        source->SetVolume(volume);
    }
}

const std::shared_ptr<AudioClip>* AudioManager::FindClip(
    const std::vector<std::shared_ptr<AudioClip>>& clips, std::string_view name) {
    for (const auto& clip : clips) {
        // Empty entries are skipped, and of several clips with the same name the first wins. The
        // returned pointer refers into the list, so use it before the list changes.
        if (clip && clip->GetName() == name) {
            return &clip;
        }
    }
    return nullptr;
}

}  // namespace cubefly
