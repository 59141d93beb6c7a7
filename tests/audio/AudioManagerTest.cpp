/*
 * Tests the audio manager on a fake output that makes no sound and just remembers the state of
 * each source. A test may first store switch settings, then calls Start, which gives the manager
 * its clips before it wakes. Sounds go through a pool of ten sources that grows on demand, while
 * music has one source of its own. A playing source stays busy until FinishAll, so each test
 * decides when the pool is full. The switches act on volume alone and leave playback running.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AudioManager.h"
#include "engine/Engine.h"
#include "engine/RunContext.h"
#include "tests/audio/FakeAudioBackend.h"
#include "tests/support/TestSupport.h"

namespace cubefly {
namespace {

// The fake output ignores the samples; the tests tell clips apart by name and pointer.
PcmClip Tone(size_t frames) {
    PcmClip pcm;
    pcm.samples.assign(frames, 1000);
    return pcm;
}

class AudioManagerTest : public ::testing::Test {
protected:
    AudioManagerTest()
        : backend_(std::make_shared<test::FakeAudioBackend>()),
          context_(PlatformOptions{dir_.Path(), dir_.Path(), false}, Options(backend_)) {}

    // Static because it is called while the fixture is still being constructed. The fixture keeps
    // its own share of the backend, through which it can end sounds and count sources.
    static PlatformServicesOptions Options(std::shared_ptr<AudioBackend> backend) {
        PlatformServicesOptions options;
        options.audioBackend = std::move(backend);
        return options;
    }

    AudioManager* Start() {
        Node* node = engine_.CreateNode("audio");
        Engine::ActivationBatch batch(engine_);  // the scene's settings come first
        auto* manager = node->AddComponent<AudioManager>();
        // The null entry and the second "click" are deliberate: lookup has to step over the one
        // and never reach the other.
        manager->sounds = {nullptr, AudioClip::Create(backend_, "click", Tone(100)),
                           AudioClip::Create(backend_, "bad", Tone(200)),
                           AudioClip::Create(backend_, "click", Tone(300))};
        manager->musics = {AudioClip::Create(backend_, "theme", Tone(400)), nullptr};
        return manager;
    }

    std::vector<float> PoolVolumes(const AudioManager& manager) const {
        std::vector<float> volumes;
        for (const AudioSource* source : manager.SoundAudioSources()) {
            volumes.push_back(source->GetVolume());
        }
        return volumes;
    }

    // The order of these members matters. The context is built from the directory and the backend,
    // and the engine from the context; destruction runs in reverse, so the engine goes while all
    // of them still exist.
    test::TempDir dir_;
    std::shared_ptr<test::FakeAudioBackend> backend_;
    RunContext context_;
    Engine engine_{&context_};
};

TEST_F(AudioManagerTest, SwitchesAreOnUntilStoredOtherwise) {
    AudioManager* manager = Start();
    EXPECT_TRUE(manager->SoundOn());
    EXPECT_TRUE(manager->MusicOn());
    // Reading a switch that was never stored gives its default without writing it.
    EXPECT_FALSE(context_.Prefs().HasKey(AudioManager::kSoundOnKey));
    EXPECT_EQ(manager->SoundAudioSources().size(), 10u);
    EXPECT_EQ(PoolVolumes(*manager), std::vector<float>(10, 1.0f));
    EXPECT_FLOAT_EQ(manager->MusicAudioSource()->GetVolume(), 0.8f);
    // Ten pool sources and the music source.
    EXPECT_EQ(backend_->SourceCount(), 11u);
    for (const AudioSource* source : manager->SoundAudioSources()) {
        EXPECT_FALSE(source->playOnAwake);
        EXPECT_EQ(&source->GetNode(), &manager->GetNode());
    }

    manager->SetSoundOn(false);
    manager->SetMusicOn(false);
    // The fallback of -1 tells a missing key from a stored 0.
    EXPECT_EQ(context_.Prefs().GetInt(AudioManager::kSoundOnKey, -1), 0);
    EXPECT_EQ(context_.Prefs().GetInt(AudioManager::kMusicOnKey, -1), 0);
    EXPECT_FALSE(manager->SoundOn());
    EXPECT_FLOAT_EQ(manager->MusicAudioSource()->GetVolume(), 0.0f);
}

TEST_F(AudioManagerTest, StoredSwitchesApplyWhenTheManagerWakes) {
    // The settings are stored before Start, since the manager takes them over when it wakes.
    context_.Prefs().SetInt(AudioManager::kSoundOnKey, 0);
    context_.Prefs().SetInt(AudioManager::kMusicOnKey, 0);
    AudioManager* manager = Start();
    EXPECT_EQ(PoolVolumes(*manager), std::vector<float>(10, 0.0f));
    EXPECT_FLOAT_EQ(manager->MusicAudioSource()->GetVolume(), 0.0f);
    AudioSource* source = manager->PlaySound("click", 0.7f);
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.0f) << "a silenced source stays silent";
}

TEST_F(AudioManagerTest, SoundSwitchSilencesAndRestoresAtOnce) {
    AudioManager* manager = Start();
    AudioSource* playing = manager->PlaySound("bad", 0.8f);
    ASSERT_NE(playing, nullptr);
    EXPECT_FLOAT_EQ(playing->GetVolume(), 0.8f);

    manager->SetSoundOn(false);
    EXPECT_TRUE(playing->IsPlaying()) << "silenced, not stopped";
    EXPECT_EQ(PoolVolumes(*manager), std::vector<float>(10, 0.0f));
    AudioSource* later = manager->PlaySound("click", 0.7f);
    EXPECT_FLOAT_EQ(later->GetVolume(), 0.0f);

    manager->SetSoundOn(true);
    // Switching on sets every pool source to 1.0, even the one that was started at 0.8 and is
    // still playing. A sound's own volume is applied again by the next PlaySound.
    EXPECT_EQ(PoolVolumes(*manager), std::vector<float>(10, 1.0f));
    backend_->FinishAll();
    AudioSource* next = manager->PlaySound("bad", 0.8f);
    EXPECT_FLOAT_EQ(next->GetVolume(), 0.8f);
}

TEST_F(AudioManagerTest, PoolGrowsWhenEverySourceIsBusyAndFollowsTheSwitch) {
    // Each pass builds a new manager, so the second one starts again from ten idle sources.
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        AudioManager* manager = Start();
        manager->SetSoundOn(soundOn);
        std::vector<AudioSource*> used;
        for (int i = 0; i < 10; ++i) {
            used.push_back(manager->PlaySound("click", 0.7f));
        }
        EXPECT_EQ(manager->SoundAudioSources(), used) << "each sound takes the first idle source";
        EXPECT_EQ(manager->SoundAudioSources().size(), 10u);

        // All ten sources are busy here, so the pool has to grow by exactly one, and the new
        // source must follow the switch as the old ones do.
        AudioSource* eleventh = manager->PlaySound("click", 0.7f);
        ASSERT_EQ(manager->SoundAudioSources().size(), 11u);
        EXPECT_EQ(manager->SoundAudioSources().back(), eleventh);
        EXPECT_TRUE(eleventh->IsPlaying());
        EXPECT_FLOAT_EQ(eleventh->GetVolume(), soundOn ? 0.7f : 0.0f);

        // Once sounds end, their sources are taken again: the pool stays at 11.
        backend_->FinishAll();
        for (int i = 0; i < 11; ++i) {
            manager->PlaySound("bad", 0.8f);
        }
        EXPECT_EQ(manager->SoundAudioSources().size(), 11u);
        manager->GetNode().DestroyImmediate();
        // The step ends the frame in which the node was destroyed, before the next pass creates
        // another one.
        engine_.Step(0.01f);
    }
}

TEST_F(AudioManagerTest, ClipsAreFoundByExactNameAndTheFirstWins) {
    AudioManager* manager = Start();
    const auto* firstClick = manager->sounds[1].get();
    // Among these are a name in the wrong case, one that is cut short, and one that exists only in
    // the music list.
    for (const char* missing : {"Click", "clic", "", "theme"}) {
        SCOPED_TRACE(missing);
        EXPECT_EQ(manager->PlaySound(missing, 0.8f), nullptr);
    }
    // A failed lookup leaves no trace: no source is added, started, given a clip or changed in
    // volume.
    EXPECT_EQ(manager->SoundAudioSources().size(), 10u);
    for (const AudioSource* source : manager->SoundAudioSources()) {
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(source->GetClip(), nullptr);
        EXPECT_FLOAT_EQ(source->GetVolume(), 1.0f);
    }
    for (int i = 0; i < 3; ++i) {
        backend_->FinishAll();
        // Comparing pointers shows that the clip at index 1 is taken each time and not its
        // namesake at index 3.
        EXPECT_EQ(manager->PlaySound("click", 0.7f)->GetClip().get(), firstClick);
    }
}

TEST_F(AudioManagerTest, MusicPlaysFromTheStartAndKeepsItsVolume) {
    AudioManager* manager = Start();
    AudioSource* music = manager->MusicAudioSource();
    manager->PlayMusic("nothing", true);
    EXPECT_FALSE(music->IsPlaying());

    manager->PlayMusic("theme", true);
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_TRUE(music->GetLoop());
    EXPECT_EQ(music->GetClip(), manager->musics[0]);
    manager->PauseMusic();
    EXPECT_FALSE(music->IsPlaying());
    manager->UnPauseMusic();
    EXPECT_TRUE(music->IsPlaying());

    manager->SetMusicOn(false);
    // Starting music while it is switched off must not bring its volume back; the loop flag of the
    // new call still applies.
    manager->PlayMusic("theme", false);
    EXPECT_TRUE(music->IsPlaying()) << "music plays on silently";
    EXPECT_FALSE(music->GetLoop());
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.0f);
    manager->SetMusicOn(true);
    // Music returns to 0.8, not to the 1.0 that the pool sources get.
    EXPECT_FLOAT_EQ(music->GetVolume(), 0.8f);
    manager->StopMusic();
    EXPECT_FALSE(music->IsPlaying());
    // Stop also clears the paused state, so there is nothing left to resume.
    manager->UnPauseMusic();
    EXPECT_FALSE(music->IsPlaying()) << "only a paused source resumes";
}

}  // namespace
}  // namespace cubefly
