// The audio output that opens after the first frame: what the scenes made
// before (clips, sources with their gain and loop flag) is there once it
// opens, plays asked before are dropped, calls after are forwarded, and an
// output that cannot open leaves the game silent.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>

#include "platform/DeferredAudioBackend.h"
#include "tests/audio/FakeAudioBackend.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

PcmClip Clip() {
    PcmClip clip;
    clip.samples.assign(441, 100);
    return clip;
}

TEST(DeferredAudio, WhatWasMadeBeforeOpeningIsThereAfterAndPlaysAreDroppedUntilThen) {
    auto real = std::make_shared<test::FakeAudioBackend>();
    int opened = 0;
    DeferredAudioBackend audio([&](std::string&) {
        ++opened;
        return std::shared_ptr<AudioBackend>(real);
    });
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_TRUE(audio.IsAudible());
    const AudioBufferId buffer = audio.CreateBuffer(Clip());
    const AudioSourceId source = audio.CreateSource();
    const AudioSourceId gone = audio.CreateSource();
    ASSERT_NE(buffer, 0u);
    ASSERT_NE(source, 0u);
    audio.SetBuffer(source, buffer);
    audio.SetGain(source, 0.4f);
    audio.SetLooping(source, true);
    audio.DestroySource(gone);
    audio.Play(source);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_EQ(opened, 0);

    audio.Open();
    audio.Open();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(audio.Name(), "fake");
    ASSERT_EQ(real->SourceCount(), 1u);
    EXPECT_FALSE(audio.IsPlaying(source)) << "a play asked before the device was open is dropped";
    audio.Play(source);
    EXPECT_TRUE(audio.IsPlaying(source));
    audio.Pause(source);
    EXPECT_FALSE(audio.IsPlaying(source));
    audio.Resume(source);
    EXPECT_TRUE(audio.IsPlaying(source));
    audio.Stop(source);
    EXPECT_FALSE(audio.IsPlaying(source));

    // Sources and buffers made after opening go straight to the device.
    const AudioSourceId later = audio.CreateSource();
    audio.SetBuffer(later, audio.CreateBuffer(Clip()));
    audio.Play(later);
    EXPECT_TRUE(audio.IsPlaying(later));
    EXPECT_EQ(real->SourceCount(), 2u);
    audio.DestroySource(later);
    EXPECT_EQ(real->SourceCount(), 1u);
}

TEST(DeferredAudio, AnOutputThatCannotOpenLeavesTheGameSilentWithOneLine) {
    test::LogCapture log;
    DeferredAudioBackend audio(
        [](std::string& failure) {
            failure = "no device";
            return std::shared_ptr<AudioBackend>();
        },
        "Sound is off: ");
    const AudioSourceId source = audio.CreateSource();
    audio.SetBuffer(source, audio.CreateBuffer(Clip()));
    audio.Open();
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_FALSE(audio.IsAudible());
    audio.Play(source);
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_EQ(log.Count("Sound is off: no device"), 1u);
}

// Opened on a thread of its own: until the device is there the calls are
// kept as before opening; the first call after takes it over, on the
// calling thread, with everything made so far.
TEST(DeferredAudio, ABackgroundOpenIsTakenOverByTheNextCall) {
    auto real = std::make_shared<test::FakeAudioBackend>();
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    DeferredAudioBackend audio([&, released](std::string&) {
        released.wait();
        return std::shared_ptr<AudioBackend>(real);
    });
    const AudioSourceId source = audio.CreateSource();
    audio.SetBuffer(source, audio.CreateBuffer(Clip()));
    audio.OpenInBackground();
    audio.Play(source);
    EXPECT_FALSE(audio.IsOpen());
    EXPECT_FALSE(audio.IsPlaying(source));
    EXPECT_EQ(real->SourceCount(), 0u) << "nothing is made on the device from the other thread";
    release.set_value();
    for (int i = 0; i < 500 && !audio.IsOpen(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_EQ(real->SourceCount(), 1u);
    audio.Play(source);
    EXPECT_TRUE(audio.IsPlaying(source));
}

// Going away while the device is still opening waits for it and closes it.
TEST(DeferredAudio, AnOutputThatGoesWhileOpeningWaitsForTheOpen) {
    auto real = std::make_shared<test::FakeAudioBackend>();
    {
        DeferredAudioBackend audio([&](std::string&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            return std::shared_ptr<AudioBackend>(real);
        });
        audio.CreateSource();
        audio.OpenInBackground();
    }
    EXPECT_EQ(real->SourceCount(), 0u) << "what it made is destroyed with it";
}

}  // namespace
}  // namespace cubefly
