/*
 * Plays clips through OpenAL Soft, which is loaded at run time and called through a table of
 * function pointers instead of being linked. Open settles the process's output, writes a
 * configuration for the headless ones, loads the library, and then opens a device and a context
 * that the backend owns until its destructor. The methods that touch buffers or sources first make
 * this backend's context current, because OpenAL's calls act on the current one. An id of 0 stands
 * for no buffer or no source throughout, so the handle from a failed creation can be passed on
 * harmlessly.
 */
#include "platform/OpenAlAudioBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <system_error>

#include "platform/LoadedLibrary.h"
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
// Empty until the first Open in this process; later calls are compared with what it recorded.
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
    // The process id in the name keeps two runs on one machine from overwriting each other's file.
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
    // Tested after the close, so one check covers a failed open, a failed write and a failed final
    // flush.
    if (!out) {
        error = "cannot write the audio configuration " + path.string();
        return std::nullopt;
    }
    ::setenv(kConfigVariable, path.c_str(), 1);
    ::setenv(kDriversVariable, wave ? "wave" : "null", 1);
    return path;
}

// OpenAL Soft, opened when a backend is first opened (see LoadedLibrary).
struct OpenAlApi {
    // The types come from the OpenAL headers, so each pointer keeps the exact signature. The
    // operand of decltype is not evaluated, so naming the functions here does not require linking
    // the library.
    decltype(&::alBufferData) alBufferData = nullptr;
    decltype(&::alDeleteBuffers) alDeleteBuffers = nullptr;
    decltype(&::alDeleteSources) alDeleteSources = nullptr;
    decltype(&::alGenBuffers) alGenBuffers = nullptr;
    decltype(&::alGenSources) alGenSources = nullptr;
    decltype(&::alGetError) alGetError = nullptr;
    decltype(&::alGetSourcei) alGetSourcei = nullptr;
    decltype(&::alSource3f) alSource3f = nullptr;
    decltype(&::alSourcePause) alSourcePause = nullptr;
    decltype(&::alSourcePlay) alSourcePlay = nullptr;
    decltype(&::alSourceRewind) alSourceRewind = nullptr;
    decltype(&::alSourceStop) alSourceStop = nullptr;
    decltype(&::alSourcef) alSourcef = nullptr;
    decltype(&::alSourcei) alSourcei = nullptr;
    decltype(&::alcCloseDevice) alcCloseDevice = nullptr;
    decltype(&::alcCreateContext) alcCreateContext = nullptr;
    decltype(&::alcDestroyContext) alcDestroyContext = nullptr;
    decltype(&::alcGetCurrentContext) alcGetCurrentContext = nullptr;
    decltype(&::alcGetError) alcGetError = nullptr;
    decltype(&::alcGetString) alcGetString = nullptr;
    decltype(&::alcMakeContextCurrent) alcMakeContextCurrent = nullptr;
    decltype(&::alcOpenDevice) alcOpenDevice = nullptr;
};

// The process's one copy, loaded once; null with the reason in `error`.
const OpenAlApi* LoadOpenAl(std::string& error) {
    // Kept beside the cached result: the loader below runs once, and later calls after a failure
    // still need its reason.
    static std::string failure;
    // The lambda runs at the first call only, and the language makes other threads wait for it. A
    // failure is remembered as well, so the load is not tried again in this process.
    static const OpenAlApi* const api = []() -> const OpenAlApi* {
        // Static, because its address is returned and used after the lambda has ended.
        static OpenAlApi loaded;
        LoadedLibrary* library = LoadedLibrary::Open({"libopenal.so.1", "libopenal.so"}, failure);
        if (library == nullptr) {
            return nullptr;
        }
        // Collects the names of all absent functions, so that one message lists them together. The
        // Bind results can be ignored for that reason.
        std::string missing;
        library->Bind(loaded.alBufferData, "alBufferData", missing);
        library->Bind(loaded.alDeleteBuffers, "alDeleteBuffers", missing);
        library->Bind(loaded.alDeleteSources, "alDeleteSources", missing);
        library->Bind(loaded.alGenBuffers, "alGenBuffers", missing);
        library->Bind(loaded.alGenSources, "alGenSources", missing);
        library->Bind(loaded.alGetError, "alGetError", missing);
        library->Bind(loaded.alGetSourcei, "alGetSourcei", missing);
        library->Bind(loaded.alSource3f, "alSource3f", missing);
        library->Bind(loaded.alSourcePause, "alSourcePause", missing);
        library->Bind(loaded.alSourcePlay, "alSourcePlay", missing);
        library->Bind(loaded.alSourceRewind, "alSourceRewind", missing);
        library->Bind(loaded.alSourceStop, "alSourceStop", missing);
        library->Bind(loaded.alSourcef, "alSourcef", missing);
        library->Bind(loaded.alSourcei, "alSourcei", missing);
        library->Bind(loaded.alcCloseDevice, "alcCloseDevice", missing);
        library->Bind(loaded.alcCreateContext, "alcCreateContext", missing);
        library->Bind(loaded.alcDestroyContext, "alcDestroyContext", missing);
        library->Bind(loaded.alcGetCurrentContext, "alcGetCurrentContext", missing);
        library->Bind(loaded.alcGetError, "alcGetError", missing);
        library->Bind(loaded.alcGetString, "alcGetString", missing);
        library->Bind(loaded.alcMakeContextCurrent, "alcMakeContextCurrent", missing);
        library->Bind(loaded.alcOpenDevice, "alcOpenDevice", missing);
        // A partly filled table is refused as a whole; callers may therefore use each pointer
        // without a null check.
        if (!missing.empty()) {
            failure = library->Name() + " lacks " + missing;
            return nullptr;
        }
        return &loaded;
    }();
    if (api == nullptr) {
        error = "the audio library could not be loaded: " + failure;
    }
    return api;
}

// Set by the first successful load; every backend's calls go through it.
const OpenAlApi* al = nullptr;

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
    // Holds a path only when this call wrote a configuration; the paths below use that to know
    // whether there is a file to remove.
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

    // Loaded after the headless configuration is in place, so that the
    // library sees it whenever it reads it.
    al = LoadOpenAl(error);
    if (al == nullptr) {
        if (configFile) {
            std::error_code ignored;
            std::filesystem::remove(*configFile, ignored);
        }
        return nullptr;
    }
    // A device name counts only for the Device output; in the other cases, or when it is empty,
    // null is passed and OpenAL picks its default.
    const bool named =
        settings.output == AudioSettings::Output::Device && !settings.deviceName.empty();
    ALCdevice* device = al->alcOpenDevice(named ? settings.deviceName.c_str() : nullptr);
    // The file has served its purpose once the open has been tried, so it goes whether or not a
    // device came back. A failed removal is ignored.
    if (configFile) {
        std::error_code ignored;
        std::filesystem::remove(*configFile, ignored);
    }
    if (device == nullptr) {
        error = named ? "the audio device \"" + settings.deviceName + "\" could not be opened"
                      : "no audio device could be opened";
        return nullptr;
    }
    ALCcontext* context = al->alcCreateContext(device, nullptr);
    // Two failures meet here: no context at all, or one that could not be made current. The second
    // still has to destroy its context below.
    if (context == nullptr || al->alcMakeContextCurrent(context) != ALC_TRUE) {
        // The error text must be fetched before the device is closed, as both calls take the
        // device.
        error = std::string("the audio device refused a context: ") +
                al->alcGetString(device, al->alcGetError(device));
        if (context != nullptr) {
            al->alcDestroyContext(context);
        }
        al->alcCloseDevice(device);
        return nullptr;
    }
    // The name that was really opened, which tells the caller what the default turned out to be.
    const ALCchar* name = al->alcGetString(device, ALC_DEVICE_SPECIFIER);
    return std::unique_ptr<OpenAlAudioBackend>(
        new OpenAlAudioBackend(device, context, name != nullptr ? name : ""));
}

// Takes over both handles; they are stored as void pointers and cast back to their OpenAL types
// where they are used.
OpenAlAudioBackend::OpenAlAudioBackend(void* device, void* context, std::string deviceName)
    : device_(device), context_(context), deviceName_(std::move(deviceName)) {}

OpenAlAudioBackend::~OpenAlAudioBackend() {
    auto* context = static_cast<ALCcontext*>(context_);
    // A context must not be current when it is destroyed. If another backend's context is current,
    // it is left in place.
    if (al->alcGetCurrentContext() == context) {
        al->alcMakeContextCurrent(nullptr);
    }
    // The context belongs to the device, so it goes first.
    al->alcDestroyContext(context);
    al->alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// The current context is shared by the whole process, so another backend may have changed it since
// the last call. Switching only on a difference avoids a needless call.
void OpenAlAudioBackend::MakeCurrent() const {
    auto* context = static_cast<ALCcontext*>(context_);
    if (al->alcGetCurrentContext() != context) {
        al->alcMakeContextCurrent(context);
    }
}

// The common guard of the source methods: false for the id 0, which CreateSource returns on
// failure, and otherwise true with the context made current. It does not test whether the id is a
// live source.
bool OpenAlAudioBackend::Select(AudioSourceId source) const {
    if (source == 0) {
        return false;
    }
    MakeCurrent();
    return true;
}

// Reading the error also clears it. OpenAL holds an error until it is read, so the one logged here
// may stem from an earlier call that did not look, such as the one in SetGain; `what` names only
// the latest step.
void OpenAlAudioBackend::Check(const char* what) const {
    const ALenum code = al->alGetError();
    if (code != AL_NO_ERROR) {
        Log::Error(std::string("Audio: ") + what + " failed: " + AlErrorText(code));
    }
}

AudioBufferId OpenAlAudioBackend::CreateBuffer(const PcmClip& clip) {
    // Refused before any OpenAL call, since the format choice below knows only mono and stereo.
    if ((clip.channels != 1 && clip.channels != 2) || clip.sampleRate <= 0) {
        Log::Error("Audio: clips need one or two channels and a sample rate");
        return 0;
    }
    MakeCurrent();
    // Discards an error left by an earlier call, so that the test below speaks for alGenBuffers
    // alone.
    al->alGetError();
    ALuint buffer = 0;
    al->alGenBuffers(1, &buffer);
    if (al->alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: no buffer could be made");
        return 0;
    }
    const ALenum format = clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // The size is given in bytes: 1000 samples of 16 bits make 2000. For stereo, `samples` counts
    // both channels.
    al->alBufferData(buffer, format, clip.samples.data(),
                     static_cast<ALsizei>(clip.samples.size() * sizeof(int16_t)), clip.sampleRate);
    if (al->alGetError() != AL_NO_ERROR) {
        Log::Error("Audio: the clip's samples were refused");
        // The buffer exists although its data was refused, and nobody else knows its id, so it is
        // deleted here.
        al->alDeleteBuffers(1, &buffer);
        return 0;
    }
    return buffer;
}

// OpenAL refuses to delete a buffer that a source still holds, so sources should be destroyed or
// given another clip first.
void OpenAlAudioBackend::DestroyBuffer(AudioBufferId buffer) {
    if (buffer == 0) {
        return;
    }
    MakeCurrent();
    const ALuint id = buffer;
    al->alDeleteBuffers(1, &id);
    Check("deleting a buffer");
}

AudioSourceId OpenAlAudioBackend::CreateSource() {
    MakeCurrent();
    // Clears an older error, which would otherwise look like a failure to make the source.
    al->alGetError();
    ALuint source = 0;
    al->alGenSources(1, &source);
    if (al->alGetError() != AL_NO_ERROR) {
        // Logged once per backend: a game that has run out of sources may ask again for each
        // sound.
        if (!sourceLimitLogged_) {
            sourceLimitLogged_ = true;
            Log::Error(kSourceLimitError);
        }
        return 0;
    }
    // Plain, non-positional playback: no distance or direction applies.
    al->alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    al->alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    al->alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
    return source;
}

void OpenAlAudioBackend::DestroySource(AudioSourceId source) {
    if (!Select(source)) {
        return;
    }
    const ALuint id = source;
    // Stopping comes first because a buffer cannot be changed on a playing or paused source;
    // detaching it then leaves the clip free to be deleted.
    al->alSourceStop(id);
    al->alSourcei(id, AL_BUFFER, 0);
    al->alDeleteSources(1, &id);
    Check("deleting a source");
}

// Leaves the source stopped, so Play has to follow for the new clip to be heard. A buffer of 0
// detaches the current one.
void OpenAlAudioBackend::SetBuffer(AudioSourceId source, AudioBufferId buffer) {
    if (!Select(source)) {
        return;
    }
    al->alSourceStop(source);
    al->alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Check("setting a clip");
}

void OpenAlAudioBackend::SetGain(AudioSourceId source, float gain) {
    if (!Select(source)) {
        return;
    }
    al->alSourcef(source, AL_GAIN, gain);
}

void OpenAlAudioBackend::SetLooping(AudioSourceId source, bool looping) {
    if (!Select(source)) {
        return;
    }
    al->alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioBackend::Play(AudioSourceId source) {
    if (!Select(source)) {
        return;
    }
    // Without the rewind, playing a paused source would carry on from where it stopped; Play is
    // meant to start at the beginning.
    al->alSourceRewind(source);
    al->alSourcePlay(source);
}

void OpenAlAudioBackend::Pause(AudioSourceId source) {
    if (!Select(source)) {
        return;
    }
    al->alSourcePause(source);
}

void OpenAlAudioBackend::Resume(AudioSourceId source) {
    if (!Select(source)) {
        return;
    }
    ALint state = AL_INITIAL;
    al->alGetSourcei(source, AL_SOURCE_STATE, &state);
    // Only a paused source continues. alSourcePlay would restart a playing one from the beginning
    // and set a stopped one going again.
    if (state == AL_PAUSED) {
        al->alSourcePlay(source);
    }
}

void OpenAlAudioBackend::Stop(AudioSourceId source) {
    if (!Select(source)) {
        return;
    }
    al->alSourceStop(source);
}

bool OpenAlAudioBackend::IsPlaying(AudioSourceId source) const {
    if (!Select(source)) {
        return false;
    }
    // Starts as a state other than playing, so a query that fails and writes nothing yields false.
    ALint state = AL_INITIAL;
    al->alGetSourcei(source, AL_SOURCE_STATE, &state);
    // A paused source counts as not playing, just like one that has finished or was never started.
    return state == AL_PLAYING;
}

}  // namespace cubefly
