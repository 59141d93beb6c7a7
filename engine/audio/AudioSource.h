// A component that plays one clip at a time on the run's audio output, with a
// volume from 0 to 1 and a loop flag. Like the sources of common engines it
// plays its clip when it is enabled if `playOnAwake` is set, and stops when it
// is disabled or destroyed.
#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace cubefly {

class AudioSource final : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    bool playOnAwake = true;

    // Stops the source; the new clip starts with the next Play.
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& GetClip() const { return clip_; }

    // Clamped to [0, 1]; applies at once, also to a sound that is playing.
    void SetVolume(float volume);
    float GetVolume() const { return volume_; }

    void SetLoop(bool loop);
    bool GetLoop() const { return loop_; }

    // From the clip's beginning; nothing without a clip.
    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The run's output, taken at first use (a component knows its engine only
    // once it is attached).
    AudioBackend& Output();

    std::shared_ptr<AudioBackend> backend_;
    AudioSourceId source_ = 0;
    std::shared_ptr<AudioClip> clip_;
    float volume_ = 1.0f;
    bool loop_ = false;
};

}  // namespace cubefly
