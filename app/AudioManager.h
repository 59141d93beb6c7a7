// The persistent manager through which the game plays its sounds by name: one
// source for music, a pool of sound-effect sources that grows when every
// source is busy, and the player's sound and music switches, kept in the
// preferences store ("SoundOn", "MusicOn"; on until switched off).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "app/DontDestroyMonoSingleon.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace cubefly {

class AudioManager final : public DontDestroyMonoSingleon<AudioManager> {
public:
    static constexpr const char* kSoundOnKey = "SoundOn";
    static constexpr const char* kMusicOnKey = "MusicOn";
    static constexpr int kInitialSoundSources = 10;
    // A source at or below this volume counts as silenced by the sound switch.
    static constexpr float kSilentVolume = 0.01f;

    // Settings of the scene. The lists may hold empty entries.
    std::vector<std::shared_ptr<AudioClip>> musics;
    std::vector<std::shared_ptr<AudioClip>> sounds;
    float musicVolume = 0.8f;

    // Plays the first clip of `sounds` named `name` on a free source, at
    // `volume` unless the sound switch has silenced that source. Returns the
    // source, or nullptr when no clip has that name.
    // Every sound asked for is told to the run's trace.
    AudioSource* PlaySound(std::string_view name, float volume);

    // Plays the first clip of `musics` named `name` from its beginning.
    void PlayMusic(std::string_view name, bool loop);
    void PauseMusic();
    void UnPauseMusic();
    void StopMusic();

    bool SoundOn() const;
    void SetSoundOn(bool isOn);
    bool MusicOn() const;
    void SetMusicOn(bool isOn);

    AudioSource* MusicAudioSource() const { return musicAudioSource_; }
    const std::vector<AudioSource*>& SoundAudioSources() const { return soundAudioSources_; }

protected:
    void OnAwake() override;

private:
    void UpdateSoundSetting(bool isOn);
    void UpdateMusicSetting(bool isOn);
    AudioSource* CreateAudioSource();
    AudioSource* GetSoundAudioSource();
    void SetAllSoundVolume(float volume);

    static const std::shared_ptr<AudioClip>* FindClip(
        const std::vector<std::shared_ptr<AudioClip>>& clips, std::string_view name);

    AudioSource* musicAudioSource_ = nullptr;
    std::vector<AudioSource*> soundAudioSources_;
};

}  // namespace cubefly
