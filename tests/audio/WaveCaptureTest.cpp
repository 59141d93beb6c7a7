// A headless run through OpenAL Soft's wave-file output: what the mixer wrote
// is the sound at the gain the audio manager gave it. OpenAL Soft chooses its
// output once per process, so this test has a program of its own.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>

#include "app/AudioManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "platform/Platform.h"
#include "platform/PlatformServices.h"
#include "platform/WavFile.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

using namespace std::chrono_literals;

constexpr int kRate = 44100;
constexpr double kToneHz = 1000.0;
constexpr double kToneSeconds = 0.25;
constexpr double kToneAmplitude = 0.5;

PcmClip Tone() {
    PcmClip pcm;
    pcm.sampleRate = kRate;
    const auto frames = static_cast<size_t>(kToneSeconds * kRate);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        pcm.samples.push_back(static_cast<int16_t>(std::lround(
            kToneAmplitude * 32767.0 * std::sin(2.0 * std::numbers::pi * kToneHz * t))));
    }
    return pcm;
}

double Rms(const std::vector<int16_t>& samples, size_t from, size_t to) {
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return std::sqrt(sum / static_cast<double>(to - from)) / 32767.0;
}

// Plays until the source is done, stepping frames on real time.
void PlayThrough(Engine& engine, AudioSource* source) {
    ASSERT_NE(source, nullptr);
    const auto start = std::chrono::steady_clock::now();
    while (source->IsPlaying() && std::chrono::steady_clock::now() - start < 3s) {
        std::this_thread::sleep_for(10ms);
        engine.Step(0.01f);
    }
    ASSERT_FALSE(source->IsPlaying());
    std::this_thread::sleep_for(100ms);
}

TEST(WaveCapture, ShowsTheSoundAtItsGainAndSilenceWhenSwitchedOff) {
    test::TempDir dir;
    const auto capture = dir / "capture.wav";
    {
        PlatformServicesOptions options;
        options.audio.output = AudioSettings::Output::WaveFile;
        options.audio.waveFile = capture;
        RunContext context(PlatformOptions{dir.Path(), dir.Path(), false}, std::move(options));
        PlatformServices& services = context.Services();
        ASSERT_EQ(services.Audio().Name(), "OpenAL Soft");

        Engine engine(&context);
        Node* node = engine.CreateNode("audio");
        AudioManager* manager = nullptr;
        {
            Engine::ActivationBatch batch(engine);
            manager = node->AddComponent<AudioManager>();
            manager->sounds = {AudioClip::Create(context.AudioShared(), "tone", Tone())};
        }
        PlayThrough(engine, manager->PlaySound("tone", 0.5f));
        manager->SetSoundOn(false);
        PlayThrough(engine, manager->PlaySound("tone", 0.8f));
    }  // closing the device finishes the file

    const WavDecode decoded = DecodeWav(test::ReadFile(capture));
    ASSERT_TRUE(decoded.clip) << decoded.error;
    const PcmClip& pcm = *decoded.clip;
    EXPECT_EQ(pcm.sampleRate, kRate);
    ASSERT_EQ(pcm.channels, 1);
    const auto& samples = pcm.samples;

    // The first tone: from its first audible sample, as long as the clip.
    size_t first = 0;
    while (first < samples.size() && std::abs(samples[first]) < 8) {
        ++first;
    }
    const auto length = static_cast<size_t>(kToneSeconds * kRate);
    ASSERT_LT(first + length, samples.size()) << "the capture holds the whole tone";
    const size_t edge = 256;  // the mixer may ramp the first and last moments
    const double expectedRms = kToneAmplitude * 0.5 / std::sqrt(2.0);
    EXPECT_NEAR(Rms(samples, first + edge, first + length - edge), expectedRms, expectedRms * 0.02);
    int peak = 0;
    int crossings = 0;
    for (size_t i = first + edge; i < first + length - edge; ++i) {
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    }
    EXPECT_NEAR(peak / 32767.0, kToneAmplitude * 0.5, 0.01);
    const double seconds = static_cast<double>(length - 2 * edge) / kRate;
    EXPECT_NEAR(crossings / (2.0 * seconds), kToneHz, 20.0);

    // After it, the second tone played with the sound switched off: silence.
    EXPECT_LT(Rms(samples, first + length + edge, samples.size()), 1e-4);
}

}  // namespace
}  // namespace cubefly
