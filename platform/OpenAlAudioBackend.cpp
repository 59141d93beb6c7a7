#include "platform/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/Log.h"

namespace cubefly {

namespace {

constexpr const char* kConfigVariable = "ALSOFT_CONF";
constexpr const char* kDriversVariable = "ALSOFT_DRIVERS";
constexpr const char* kSourceLimitError =
    "Audio: no more sources can be made; the sound is skipped";

// The output OpenAL Soft was set up with in this process (it reads its
// configuration once, at its first use).
struct ProcessSetup {
    AudioSettings::Output output;
    std::filesystem::path waveFile;
};
std::optional<ProcessSetup>& FirstSetup() {
    static std::optional<ProcessSetup> setup;
    return setup;
}

const char* OutputName(AudioSettings::Output output) {
    switch (output) {
        case AudioSettings::Output::Device:
            return "the audio device";
        case AudioSettings::Output::Silent:
            return "silence";
        case AudioSettings::Output::OpenAlNull:
            return "OpenAL's null output";
        case AudioSettings::Output::WaveFile:
            return "a wave file";
    }
    return "?";
}

// Writes the configuration of a headless output and points OpenAL Soft at it.
// Returns the file to remove once the device is open.
std::optional<std::filesystem::path> ConfigureHeadless(const AudioSettings& settings,
                                                       std::string& error) {
    const bool wave = settings.output == AudioSettings::Output::WaveFile;
    std::error_code code;
    const auto path = std::filesystem::temp_directory_path(code) /
                      ("cubefly-openal-" + std::to_string(::getpid()) + ".conf");
    std::ofstream out(path, std::ios::trunc);
    out << "[general]\n"
        << "drivers=" << (wave ? "wave" : "null") << "\n"
        << "channels=mono\n"
        << "sample-type=float32\n"
        << "frequency=" << settings.mixFrequency << "\n";
    if (wave) {
        out << "[wave]\n"
            << "file=" << settings.waveFile.string() << "\n";
    }
    out.close();
    if (!out) {
        error = "cannot write the audio configuration " + path.string();
        return std::nullopt;
    }
    ::setenv(kConfigVariable, path.c_str(), 1);
    ::setenv(kDriversVariable, wave ? "wave" : "null", 1);
    return path;
}

const char* AlErrorText(ALenum code) {
    switch (code) {
        case AL_INVALID_NAME:
            return "invalid name";
        case AL_INVALID_ENUM:
            return "invalid enum";
        case AL_INVALID_VALUE:
            return "invalid value";
        case AL_INVALID_OPERATION:
            return "invalid operation";
        case AL_OUT_OF_MEMORY:
            return "out of memory";
        default:
            return "unknown error";
    }
}

}  // namespace

std::unique_ptr<OpenAlAudioBackend> OpenAlAudioBackend::Open(const AudioSettings& settings,
                                                             std::string& error) {
    std::optional<std::filesystem::path> configFile;
    auto& first = FirstSetup();
    if (!first) {
        first = ProcessSetup{settings.output, settings.waveFile};
        if (settings.output == AudioSettings::Output::OpenAlNull ||
            settings.output == AudioSettings::Output::WaveFile) {
            configFile = ConfigureHeadless(settings, error);
            if (!configFile) {
                return nullptr;
            }
        }
    } else if (first->output != settings.output || first->waveFile != settings.waveFile) {
        Log::Error(std::string("Audio: this run already sends its sound to ") +
                   OutputName(first->output) + "; " + OutputName(settings.output) +
                   " takes effect at the next start");
    }

    const bool named =
        settings.output == AudioSettings::Output::Device && !settings.deviceName.empty();
    ALCdevice* device = alcOpenDevice(named ? settings.deviceName.c_str() : nullptr);
    if (configFile) {
        std::error_code ignored;
        std::filesystem::remove(*configFile, ignored);
    }
    if (device == nullptr) {
        error = named ? "the audio device \"" + settings.deviceName + "\" could not be opened"
                      : "no audio device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        error = std::string("the audio device refused a context: ") +
                alcGetString(device, alcGetError(device));
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return nullptr;
    }
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(device, context, name != nullptr ? name : ""));
}

OpenAlAudioBackend::OpenAlAudioBackend(void* device, void* context, std::string deviceName)
    : device_(device), context_(context), deviceName_(std::move(deviceName)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    auto* context = static_cast<ALCcontext*>(context_);
    if (alcGetCurrentContext() == context) {
        alcMakeContextCurrent(nullptr);
    }
    alcDestroyContext(context);
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

void OpenAlAudioBackend::MakeCurrent() const {
    auto* context = static_cast<ALCcontext*>(context_);
    if (alcGetCurrentContext() != context) {
        alcMakeContextCurrent(context);
    }
}

bool OpenAlAudioBackend::Select(AudioSourceId source) const {
    if (source == 0) {
        return false;
    }
    MakeCurrent();
    return true;
}

void OpenAlAudioBackend::Check(const char* what) const {
    const ALenum code = alGetError();
    if (code != AL_NO_ERROR) {
        Log::Error(std::string("Audio: ") + what + " failed: " + AlErrorText(code));
    }
}

AudioBufferId OpenAlAudioBackend::CreateBuffer(const PcmClip& clip) {
    if ((clip.channels != 1 && clip.channels != 2) || clip.sampleRate <= 0) {
        Log::Error("Audio: clips need one or two channels and a sample rate");
        return 0;
    }
    MakeCurrent();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: no buffer could be made");
        return 0;
    }
    const ALenum format = clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    alBufferData(buffer, format, clip.samples.data(),
                 static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: the clip's samples were refused");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

void OpenAlAudioBackend::DestroyBuffer(AudioBufferId buffer) {
    if (buffer == 0) {
        return;
    }
    MakeCurrent();
    const ALuint id = buffer;
    alDeleteBuffers(1, &id);
    Check("deleting a buffer");
}

AudioSourceId OpenAlAudioBackend::CreateSource() {
    MakeCurrent();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        if (!sourceLimitLogged_) {
            sourceLimitLogged_ = true;
            Log::Error(kSourceLimitError);
        }
        return 0;
    }
    // Plain, non-positional playback: no distance or direction applies.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

void OpenAlAudioBackend::DestroySource(AudioSourceId source) {
    if (!Select(source)) {
        return;
    }
    const ALuint id = source;
    alSourceStop(id);
    alSourcei(id, AL_BUFFER, 0);
    alDeleteSources(1, &id);
    Check("deleting a source");
}

void OpenAlAudioBackend::SetBuffer(AudioSourceId source, AudioBufferId buffer) {
    if (!Select(source)) {
        return;
    }
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Check("setting a clip");
}

void OpenAlAudioBackend::SetGain(AudioSourceId source, float gain) {
    if (!Select(source)) {
        return;
    }
    alSourcef(source, AL_GAIN, gain);
}

void OpenAlAudioBackend::SetLooping(AudioSourceId source, bool looping) {
    if (!Select(source)) {
        return;
    }
    alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::Play(AudioSourceId source) {
    if (!Select(source)) {
        return;
    }
    alSourceRewind(source);
    alSourcePlay(source);
}

void OpenAlAudioBackend::Pause(AudioSourceId source) {
    if (!Select(source)) {
        return;
    }
    alSourcePause(source);
}

void OpenAlAudioBackend::Resume(AudioSourceId source) {
    if (!Select(source)) {
        return;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PAUSED) {
        alSourcePlay(source);
    }
}

void OpenAlAudioBackend::Stop(AudioSourceId source) {
    if (!Select(source)) {
        return;
    }
    alSourceStop(source);
}

bool OpenAlAudioBackend::IsPlaying(AudioSourceId source) const {
    if (!Select(source)) {
        return false;
    }
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace cubefly
