/*
 * Drives the audio manager frame by frame and checks what reaches its two sources, one for music
 * and one for effects. PlayMusic only queues a clip; the stepped frames then start it or fade over
 * to it, so the tests step the engine before looking at the current music. Mutes act on a source
 * without holding up that queue, and can also be taken from the stored settings. The manager needs
 * the registered audio template, without which its operations throw.
 */
#include "framework/audio_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "framework/secure_prefs.h"

namespace {

using brisvel::AudioManager;

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        // Registered anew for each test, since one of them clears the templates.
        brisvel::RegisterAudioTemplates();
        engine::SceneManager::Register("AudioManagerTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("AudioManagerTest");
        a = engine::Audio::LoadClip("music_menu");
        b = engine::Audio::LoadClip("music_game");
        // A fatal failure in SetUp makes the test body be skipped, so no test runs with a missing
        // clip.
        ASSERT_TRUE(a && b);
    }
    void TearDown() override { engine::Engine::Reset(); }

    AudioManager& M() { return *AudioManager::Instance(); }
    engine::AudioSource& Music() { return *M().audioSource; }

    engine::AudioClipPtr a, b;
};

TEST_F(AudioManagerTest, TemplateGivesALoopingMusicSourceAndAnEffectsSource) {
    AudioManager& m = M();
    ASSERT_TRUE(m.audioSource && m.sfxAudioSource);
    EXPECT_TRUE(m.audioSource->loop);
    EXPECT_FALSE(m.sfxAudioSource->loop);
    EXPECT_EQ(AudioManager::Instance(), &m);
}

// First music starts at once; a change fades out for 9 frames, switches, fades in for 9 more,
// and only then becomes the current music.
TEST_F(AudioManagerTest, MusicChangeFadesFrameByFrame) {
    M().PlayMusic(a);
    engine::Engine::StepFrames(1);
    EXPECT_EQ(M().currentMusic(), a);
    EXPECT_FLOAT_EQ(Music().volume(), 1.0f);
    EXPECT_FALSE(M().isMusicTransitioning());

    M().PlayMusic(b);
    // Follows the volume by the same steps as the fade. Going out it runs 1, 0.75, 0.5625 and so
    // on to about 0.075 at frame 9; coming in it runs 0.25, 0.4375 and so on to about 0.925 at
    // frame 18. Neither fade lands on its end value, so frame 19 sets 1 outright.
    float expected = 1.0f;
    for (int frame = 1; frame <= 19; ++frame) {
        engine::Engine::StepFrames(1);
        SCOPED_TRACE(frame);
        if (frame <= 9) {
            expected -= expected * 0.25f;
            EXPECT_EQ(Music().clip, a);
        } else if (frame <= 18) {
            // The fade in starts from silence, not from the 0.075 or so that the fade out left.
            if (frame == 10) expected = 0;
            expected += (1 - expected) * 0.25f;
            EXPECT_EQ(Music().clip, b);
        } else {
            expected = 1;
        }
        EXPECT_FLOAT_EQ(Music().volume(), expected);
        // The current music lags behind the clip: the source already plays b from frame 10, but b
        // is reported as current only from frame 19.
        EXPECT_EQ(M().currentMusic(), frame < 19 ? a : b);
        EXPECT_EQ(M().isMusicTransitioning(), frame < 19);
    }
    EXPECT_EQ(Music().playCount(), 2);
}

TEST_F(AudioManagerTest, RepeatedRequestsForTheSameMusicStartItOnce) {
    M().PlayMusic(a);
    engine::Engine::StepFrames(1);
    M().PlayMusic(b);
    M().PlayMusic(b);
    M().PlayMusic(b);
    // Repeats are queued like any other request and dropped only when their turn comes.
    EXPECT_EQ(M().queuedMusic(), 3u);
    // One change takes 19 frames, which leaves 6 for the two repeats. A second full fade would not
    // fit.
    engine::Engine::StepFrames(25);
    EXPECT_EQ(M().currentMusic(), b);
    EXPECT_EQ(M().queuedMusic(), 0u);
    EXPECT_EQ(Music().playCount(), 2) << "a once, b once";

    M().PlayMusic(b);  // already current
    EXPECT_EQ(M().queuedMusic(), 0u);
    M().StopMusic();
    M().PlayMusic(b);  // stopping keeps it current, so this does not restart it
    EXPECT_EQ(M().queuedMusic(), 0u);
}

TEST_F(AudioManagerTest, MutesSilenceTheirSourceOnly) {
    M().PlayMusic(a);
    engine::Engine::StepFrames(1);
    M().PlayMusic(b);
    engine::Engine::StepFrames(3);

    M().MuteMusic();
    EXPECT_TRUE(M().IsMusicMuted());
    EXPECT_FALSE(M().IsSFXMuted());
    // With the 3 frames before the mute this makes 19, just enough to finish the change.
    engine::Engine::StepFrames(16);
    EXPECT_EQ(M().currentMusic(), b) << "muting does not stop a transition";
    EXPECT_TRUE(M().IsMusicMuted());

    auto coin = engine::Audio::LoadClip("coin");
    M().MuteSFX();
    M().Play(coin, 0.5f);
    EXPECT_TRUE(M().IsSFXMuted());
    EXPECT_EQ(M().sfxAudioSource->oneShotCount(), 1) << "played on a silent source";
    EXPECT_FLOAT_EQ(M().sfxAudioSource->lastOneShotScale(), 0.5f);

    M().UnmuteMusic();
    M().UnmuteSFX();
    EXPECT_FALSE(M().IsMusicMuted());
    EXPECT_FALSE(M().IsSFXMuted());
    M().Play(coin);
    EXPECT_FLOAT_EQ(M().sfxAudioSource->lastOneShotScale(), 1.0f);
}

TEST_F(AudioManagerTest, StoredSettingsMuteEachSource) {
    brisvel::SecurePrefs::Reset();
    M().ApplyStoredMutes();  // before the store is set up: left alone
    EXPECT_FALSE(M().IsMusicMuted());

    brisvel::SecurePrefs::Init("0123456789abcdef", "fedcba9876543210");
    struct Case {
        bool music, sfx;
    };
    // The order makes sound come back as well as go: the second case must unmute the music that
    // the first one muted, and the last must unmute both sources.
    for (Case c : {Case{true, false}, Case{false, true}, Case{true, true}, Case{false, false}}) {
        brisvel::SecurePrefs::SetBool("mute", c.music);
        brisvel::SecurePrefs::SetBool("mute_sfx", c.sfx);
        M().ApplyStoredMutes();
        EXPECT_EQ(M().IsMusicMuted(), c.music);
        EXPECT_EQ(M().IsSFXMuted(), c.sfx);
    }
    // Muted first, so that the check below can pass only if applying the empty store really
    // unmutes.
    M().MuteMusic();
    brisvel::SecurePrefs::Clear();
    M().ApplyStoredMutes();
    EXPECT_FALSE(M().IsMusicMuted()) << "a fresh store reads as sound on";
    brisvel::SecurePrefs::Reset();
}

TEST_F(AudioManagerTest, WithoutTheTemplateEveryOperationThrows) {
    // Cleared before this test first asks for the manager. An instance is still returned, but its
    // operations throw.
    engine::Templates::Clear();
    AudioManager& m = M();
    EXPECT_THROW(m.Play(a), std::runtime_error);
    EXPECT_THROW(m.PlayMusic(a), std::runtime_error);
    EXPECT_THROW(m.MuteMusic(), std::runtime_error);
    EXPECT_THROW(m.IsSFXMuted(), std::runtime_error);
}

}  // namespace
