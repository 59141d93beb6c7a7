/*
 * Drives Web Audio through C functions implemented in JavaScript; the C++ side keeps no buffers or
 * sources, only passes integer ids back and forth. Open comes first and the destructor closes what
 * it opened. A clip is turned into a buffer id, a source id is made, and SetBuffer joins the two
 * before Play. Id 0 stands for no buffer or no source, and calls whose target is 0 return without
 * reaching JavaScript.
 */
#include "platform/web/WebAudioBackend.h"

#include "platform/Log.h"

extern "C" {
// From WebAudio.js; ids are never 0.
int cubefly_audio_open();
void cubefly_audio_close();
int cubefly_audio_running();
int cubefly_audio_create_buffer(const int16_t* samples, int frames, int channels, int rate);
void cubefly_audio_destroy_buffer(int buffer);
int cubefly_audio_create_source();
void cubefly_audio_destroy_source(int source);
void cubefly_audio_set_buffer(int source, int buffer);
void cubefly_audio_set_gain(int source, double gain);
void cubefly_audio_set_looping(int source, int looping);
void cubefly_audio_play(int source);
void cubefly_audio_pause(int source);
void cubefly_audio_resume(int source);
void cubefly_audio_stop(int source);
int cubefly_audio_is_playing(int source);
}

namespace cubefly {

std::unique_ptr<WebAudioBackend> WebAudioBackend::Open(std::string& error) {
    if (cubefly_audio_open() == 0) {
        error = "this browser has no Web Audio";
        return nullptr;
    }
    // Audio still held by the browser is not a failure: the backend is returned all the same, and
    // the log explains the silence.
    if (!IsRunning()) {
        Log::Info(kHeldLog);
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<WebAudioBackend>(new WebAudioBackend());
}

WebAudioBackend::~WebAudioBackend() {
    cubefly_audio_close();
}

bool WebAudioBackend::IsRunning() {
    return cubefly_audio_running() != 0;
}

// Gives 0 both for a clip whose format fails the check here and for one the JavaScript side turns
// down; each case is logged. A clip with 6 channels, for example, stops at the first check and
// never crosses over.
AudioBufferId WebAudioBackend::CreateBuffer(const PcmClip& clip) {
    if ((clip.channels != 1 && clip.channels != 2) || clip.sampleRate <= 0) {
        Log::Error("Audio: clips need one or two channels and a sample rate");
        return 0;
    }
    const int id = cubefly_audio_create_buffer(
        clip.samples.data(), static_cast<int>(clip.FrameCount()), clip.channels, clip.sampleRate);
    if (id == 0) {
        Log::Error("Audio: the clip's samples were refused");
    }
    return static_cast<AudioBufferId>(id);
}

// Ignoring 0 lets a caller hand back the result of a failed CreateBuffer without testing it first.
void WebAudioBackend::DestroyBuffer(AudioBufferId buffer) {
    if (buffer != 0) {
        cubefly_audio_destroy_buffer(static_cast<int>(buffer));
    }
}

AudioSourceId WebAudioBackend::CreateSource() {
    return static_cast<AudioSourceId>(cubefly_audio_create_source());
}

void WebAudioBackend::DestroySource(AudioSourceId source) {
    if (source != 0) {
        cubefly_audio_destroy_source(static_cast<int>(source));
    }
}

void WebAudioBackend::SetBuffer(AudioSourceId source, AudioBufferId buffer) {
    // Only the source decides whether the call goes through; a buffer of 0 is passed on as it is.
    if (source != 0) {
        cubefly_audio_set_buffer(static_cast<int>(source), static_cast<int>(buffer));
    }
}

void WebAudioBackend::SetGain(AudioSourceId source, float gain) {
    if (source != 0) {
        cubefly_audio_set_gain(static_cast<int>(source), gain);
    }
}

void WebAudioBackend::SetLooping(AudioSourceId source, bool looping) {
    if (source != 0) {
        cubefly_audio_set_looping(static_cast<int>(source), looping ? 1 : 0);
    }
}

void WebAudioBackend::Play(AudioSourceId source) {
    if (source != 0) {
        cubefly_audio_play(static_cast<int>(source));
    }
}

void WebAudioBackend::Pause(AudioSourceId source) {
    if (source != 0) {
        cubefly_audio_pause(static_cast<int>(source));
    }
}

void WebAudioBackend::Resume(AudioSourceId source) {
    if (source != 0) {
        cubefly_audio_resume(static_cast<int>(source));
    }
}

void WebAudioBackend::Stop(AudioSourceId source) {
    if (source != 0) {
        cubefly_audio_stop(static_cast<int>(source));
    }
}

bool WebAudioBackend::IsPlaying(AudioSourceId source) const {
    return source != 0 && cubefly_audio_is_playing(static_cast<int>(source)) != 0;
}

}  // namespace cubefly
