// The audio output that opens after the first frame: what the scenes made
// before (clips, sources with their gain and loop flag) is there once it
// opens, plays asked before are dropped, calls after are forwarded, and an
// output that cannot open leaves the game silent.
#include <gtest/gtest.h>

#include <memory>

#include "platform/DeferredAudioBackend.h"
#include "tests/audio/FakeAudioBackend.h"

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
    DeferredAudioBackend audio([&] {
        ++opened;
        return real;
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

TEST(DeferredAudio, AnOutputThatCannotOpenLeavesTheGameSilent) {
    DeferredAudioBackend audio([] { return std::shared_ptr<AudioBackend>(); });
    const AudioSourceId source = audio.CreateSource();
    audio.SetBuffer(source, audio.CreateBuffer(Clip()));
    audio.Open();
    EXPECT_TRUE(audio.IsOpen());
    EXPECT_FALSE(audio.IsAudible());
    audio.Play(source);
    EXPECT_FALSE(audio.IsPlaying(source));
}

}  // namespace
}  // namespace cubefly
