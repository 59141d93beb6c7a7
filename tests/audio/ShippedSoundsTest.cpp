/*
 * Compares the shipped sound files with what the generator renders now, and checks that broken
 * clips or a missing device cost no more than log lines. The first test loads each file the way
 * the game does, renders the design of the same name and compares the two sample by sample. The
 * others use a missing file, a malformed one and an unknown device name. Each captures the log,
 * because the number of lines is part of what is promised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/AudioManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "engine/audio/AudioClip.h"
#include "platform/Platform.h"
#include "platform/PlatformServices.h"
#include "platform/Resources.h"
#include "platform/WavFile.h"
#include "tests/support/TestSupport.h"
#include "tools/soundgen/SoundDesigns.h"

namespace cubefly {
namespace {

// Each name serves as file name, clip name and design name at once, so a new sound needs all three
// to match.
constexpr const char* kGameSounds[] = {"click",          "bad",    "ready",   "put", "lose",
                                       "new_high_score", "finish", "gameover"};

// Every sound the game plays ships as a short clip that the generator still
// makes: the committed files are its output, not a stale copy.
TEST(ShippedSounds, EveryGameSoundIsAShortClipTheGeneratorMakes) {
    test::TempDir dir;
    PlatformServicesOptions options;
    options.audio.output = AudioSettings::Output::Silent;
    // Resources are read from the source tree here, so the committed files are the ones tested.
    RunContext context(PlatformOptions{dir.Path(), CUBEFLY_SOURCE_DIR, false}, std::move(options));
    Platform& platform = context.GetPlatform();
    // Capturing starts once the context exists, so lines logged while it was built do not count.
    test::LogCapture log;

    // With equal counts and every name found below, no design can exist without a game sound.
    ASSERT_EQ(soundgen::Designs().size(), std::size(kGameSounds));
    for (const char* name : kGameSounds) {
        SCOPED_TRACE(name);
        const std::string path = std::string("assets/sounds/") + name + ".wav";
        const auto clip = AudioClip::FromResource(context.AudioShared(), platform.Res(), path);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetName(), name);
        EXPECT_GT(clip->GetLength(), 0.05);
        EXPECT_LT(clip->GetLength(), 1.2);

        const auto design = std::find_if(soundgen::Designs().begin(), soundgen::Designs().end(),
                                         [&](const auto& d) { return d.name == name; });
        ASSERT_NE(design, soundgen::Designs().end());
        const auto rendered =
            soundgen::Finish(design->render(soundgen::kSampleRate), soundgen::kSampleRate);
        const auto shipped = DecodeWav(*platform.Res().ReadText(path));
        ASSERT_TRUE(shipped.clip);
        // This has to stop the test on a mismatch, since the loop below indexes both buffers by
        // one length.
        ASSERT_EQ(shipped.clip->samples.size(), rendered.size());
        int worst = 0;
        int peak = 0;
        for (size_t i = 0; i < rendered.size(); ++i) {
            // Scales a float sample to 16 bits: 0.5 becomes 16383.5 and rounds to 16384. The check
            // after the loop allows a difference of one step for rounding.
            const int expected = static_cast<int>(std::lround(rendered[i] * 32767.0f));
            worst = std::max(worst, std::abs(expected - shipped.clip->samples[i]));
            peak = std::max(peak, std::abs(static_cast<int>(shipped.clip->samples[i])));
        }
        EXPECT_LE(worst, 1) << "rebuild assets/sounds with cubefly_soundgen";
        EXPECT_NEAR(peak / 32767.0, soundgen::kPeak, 0.001);
        EXPECT_EQ(shipped.clip->samples.front(), 0) << "fades in";
        EXPECT_EQ(shipped.clip->samples.back(), 0) << "fades out";
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ShippedSounds, UnusableClipsAreLoggedAndSkipped) {
    test::TempDir dir;
    PlatformServicesOptions options;
    options.audio.output = AudioSettings::Output::Silent;
    RunContext context(PlatformOptions{dir.Path(), dir.Path(), false}, std::move(options));
    Platform& platform = context.GetPlatform();
    test::LogCapture log;
    // The text has the RIFF and WAVE marks where a header has them but no format chunk after them,
    // so decoding gets past the marks and fails there.
    test::WriteFile(dir / "noise.wav", "RIFF....WAVEjunk");
    EXPECT_EQ(AudioClip::FromResource(context.AudioShared(), platform.Res(), "missing.wav"),
              nullptr);
    EXPECT_EQ(AudioClip::FromResource(context.AudioShared(), platform.Res(), "noise.wav"), nullptr);
    // Comparing the whole list shows that each clip logs one error, in the order of loading, and
    // nothing else.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"Audio clip could not be loaded: missing.wav: missing",
                                        "Audio clip could not be loaded: noise.wav: the file has "
                                        "no format chunk"}));
}

// A machine whose audio device cannot be opened plays silently: one log line,
// and the game's sound calls go on working.
TEST(SilentMachine, MissingDeviceMeansOneLogLineAndSilence) {
    test::TempDir dir;
    // Capturing starts before the context is built, so the line about the device is caught
    // whenever the output is opened.
    test::LogCapture log;
    PlatformServicesOptions options;
    options.audio.deviceName = "cubefly-test-no-such-device";
    RunContext context(PlatformOptions{dir.Path(), CUBEFLY_SOURCE_DIR, false}, std::move(options));
    Platform& platform = context.GetPlatform();
    PlatformServices& services = context.Services();
    EXPECT_FALSE(services.Audio().IsAudible());
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(std::string(PlatformServices::kSilentAudioLog) +
                        "the audio device \"cubefly-test-no-such-device\" could not be opened"),
              1u);

    Engine engine(&context);
    Node* node = engine.CreateNode("audio");
    AudioManager* manager = nullptr;
    {
        // Activation waits until this block ends, so the manager wakes with its clip in place.
        Engine::ActivationBatch batch(engine);
        manager = node->AddComponent<AudioManager>();
        manager->sounds = {AudioClip::FromResource(context.AudioShared(), platform.Res(),
                                                   "assets/sounds/click.wav")};
    }
    AudioSource* source = manager->PlaySound("click", 0.7f);
    // The caller still gets a source on a silent machine, so game code needs no special case; the
    // source just never reports that it is playing.
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->IsPlaying());
    engine.Step(0.1f);
    // Neither the sound call nor the frame after it may add a second line.
    EXPECT_EQ(log.Lines().size(), 1u);
}

}  // namespace
}  // namespace cubefly
