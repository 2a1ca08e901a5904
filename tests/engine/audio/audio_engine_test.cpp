/*
 * Takes sounds from their name to a playing SDL_mixer channel. A clip is looked up by name and
 * makes its Mix_Chunk on request, one for each pitch, and an AudioSource plays it. The switch that
 * turns audio on is shared by the whole process and one test turns it off, so the fixture resets
 * the engine and switches audio back on around every test. Tests that need real chunks call
 * EnsureOpen first, because a clip has no chunk to give while audio is off.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/resample.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace {

class AudioEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Audio::SetEnabled(true);
        // An empty scene is enough: it only gives the objects made by Source somewhere to live.
        engine::SceneManager::Register("AudioTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("AudioTest");
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Audio::SetEnabled(true);
    }
    engine::AudioSource* Source(const char* name = "source") {
        return engine::GameObject::Create(name)->AddComponent<engine::AudioSource>();
    }
};

// Every sound the game's screens and items ask for is shipped and decodes.
TEST_F(AudioEngineTest, ShippedSoundsLoadAndDecode) {
    ASSERT_TRUE(engine::Audio::EnsureOpen()) << "tests run with the dummy driver";
    for (const char* name :
         {"click",       "pencil",       "line_drop",  "drop",       "pour",        "smile",
          "munch",       "star",         "complete",   "coin",       "fail",        "pop",
          "balloon_pop", "fish_excited", "fish_happy", "hiss",       "ice_crack_1", "ice_crack_2",
          "ice_crack_3", "fill_tick",    "reward",     "music_menu", "music_game"}) {
        SCOPED_TRACE(name);
        auto clip = engine::Audio::LoadClip(name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(engine::Audio::LoadClip(name), clip) << "one clip per name";
        Mix_Chunk* chunk = clip->Chunk();
        ASSERT_NE(chunk, nullptr);
        EXPECT_GT(chunk->alen, 0u);
    }
    // Cleared so that the warning found below can only come from the missing name.
    engine::Log::Clear();
    EXPECT_EQ(engine::Audio::LoadClip("no_such_sound"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "Sounds/no_such_sound"));
}

TEST_F(AudioEngineTest, PitchResamplesLengthAndInterpolates) {
    const int16_t mono[] = {0, 100, 200, 300, 400, 500, 600, 700};
    struct Case {
        float pitch;
        std::vector<int16_t> expected;
    };
    // Pitch 2 reads every second frame, so 8 frames become 4. Pitch 0.5 makes 16 and fills the
    // gaps with midpoints, such as 50 between 0 and 100; the last 700 is repeated because no later
    // frame is left to blend with.
    for (const Case& c : std::vector<Case>{
             {1.0f, {0, 100, 200, 300, 400, 500, 600, 700}},
             {2.0f, {0, 200, 400, 600}},
             {0.5f, {0, 50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650, 700, 700}},
         }) {
        SCOPED_TRACE(c.pitch);
        EXPECT_EQ(engine::ResamplePitch(mono, 8, 1, c.pitch), c.expected);
    }
    // Stereo frames keep their channels apart.
    const int16_t stereo[] = {0, -10, 100, -110, 200, -210, 300, -310};
    // Frames 0 and 2 are taken whole, left and right together. Stepping by single samples would
    // mix the channels.
    EXPECT_EQ(engine::ResamplePitch(stereo, 4, 2, 2.0f), (std::vector<int16_t>{0, -10, 200, -210}));
    // A pitch of zero would ask for an endless sound, so it gives an empty result.
    EXPECT_TRUE(engine::ResamplePitch(mono, 8, 1, 0.0f).empty());

    ASSERT_TRUE(engine::Audio::EnsureOpen());
    auto clip = engine::Audio::LoadClip("pop");
    Mix_Chunk* plain = clip->Chunk();
    Mix_Chunk* high = clip->Chunk(1.25f);
    ASSERT_NE(high, nullptr);
    EXPECT_NE(high, plain);
    EXPECT_EQ(clip->Chunk(1.2501f), high) << "pitches are cached to the hundredth";
    // Playing 1.25 times as fast takes 1 / 1.25 = 0.8 of the length. The tolerance covers rounding
    // to whole frames.
    EXPECT_NEAR(double(high->alen) / plain->alen, 0.8, 0.01);
}

TEST_F(AudioEngineTest, SourcesOwnTheirSoundsOnly) {
    ASSERT_TRUE(engine::Audio::EnsureOpen());
    auto loop = engine::Audio::LoadClip("music_game");
    auto* a = Source("a");
    auto* b = Source("b");
    // Both sources loop the same clip, so what stops one must go by its channel and not by the
    // clip.
    for (auto* s : {a, b}) {
        s->clip = loop;
        s->loop = true;
        s->Play();
    }
    EXPECT_TRUE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    a->Stop();
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(b->isPlaying());
    a->Stop();  // stopping again never touches the channel someone else may hold now
    EXPECT_TRUE(b->isPlaying());

    // A muted source keeps playing, silently; deactivating its object stops it.
    b->SetMute(true);
    EXPECT_TRUE(b->isPlaying());
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(b->isPlaying());

    b->gameObject()->SetActive(true);
    // Started again so that the reset has something to silence; -1 makes Mix_Playing count all
    // channels.
    b->Play();
    engine::Engine::Reset();
    EXPECT_EQ(Mix_Playing(-1), 0) << "a reset silences everything";
}

TEST_F(AudioEngineTest, WithAudioOffSourcesKeepTheirState) {
    engine::Audio::SetEnabled(false);
    EXPECT_FALSE(engine::Audio::EnsureOpen());
    auto clip = engine::Audio::LoadClip("coin");
    ASSERT_NE(clip, nullptr) << "a clip is its name even without a device";
    EXPECT_EQ(clip->Chunk(), nullptr);

    auto* s = Source();
    s->clip = clip;
    s->SetVolume(0.4f);
    s->SetMute(true);
    s->SetPitch(1.1f);
    s->Play();
    s->PlayOneShot(clip, 0.5f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->clip, clip);
    EXPECT_FLOAT_EQ(s->volume(), 0.4f);
    EXPECT_TRUE(s->mute());
    EXPECT_FLOAT_EQ(s->pitch(), 1.1f);
    // Requests are counted even though nothing sounds, so what the game asked to play can be
    // checked without a device.
    EXPECT_EQ(s->playCount(), 1);
    EXPECT_EQ(s->oneShotCount(), 1);
    EXPECT_EQ(s->lastOneShot(), clip);
    EXPECT_FLOAT_EQ(s->lastOneShotScale(), 0.5f);
    engine::Engine::StepFrames(2);

    engine::Audio::SetEnabled(true);
    EXPECT_TRUE(engine::Audio::EnsureOpen()) << "audio may come back later in the run";
    // The same clip gave null above, so a failed attempt must not be remembered.
    EXPECT_NE(clip->Chunk(), nullptr);
}

}  // namespace
