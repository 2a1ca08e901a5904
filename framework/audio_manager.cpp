/*
 * Plays effects at once but queues music: PlayMusic only appends a clip, Update takes one from the
 * queue when no change is running, and MusicTransition fades the old clip out and the new one in
 * over several frames. isMusicTransitioning_ keeps two fades from moving the same volume, and
 * currentMusic_ changes only when a fade has finished.
 */
#include "framework/audio_manager.h"

#include "engine/core/templates.h"
#include "framework/secure_prefs.h"

namespace brisvel {

engine::AudioSource& AudioManager::Music() {
    if (auto* s = audioSource.Get()) return *s;
    throw std::runtime_error("AudioManager has no music source.");
}

engine::AudioSource& AudioManager::Sfx() {
    if (auto* s = sfxAudioSource.Get()) return *s;
    throw std::runtime_error("AudioManager has no effects source.");
}

void AudioManager::Play(const engine::AudioClipPtr& clip, float volumeScale) {
    auto& sfx = Sfx();
    if (clip) sfx.PlayOneShot(clip, volumeScale);
}

void AudioManager::PlayMusic(const engine::AudioClipPtr& clip) {
    // Called only for its check: without a music source this throws before anything is queued.
    Music();
    // A clip that is still fading in is not current yet, so it can be queued again;
    // MusicTransition then drops the repeat.
    if (clip == currentMusic_) return;
    musicQueue_.push_back(clip);
}

void AudioManager::StopMusic() { Music().Stop(); }
void AudioManager::MuteMusic() { Music().SetMute(true); }
void AudioManager::UnmuteMusic() { Music().SetMute(false); }
void AudioManager::MuteSFX() { Sfx().SetMute(true); }
void AudioManager::UnmuteSFX() { Sfx().SetMute(false); }
bool AudioManager::IsMusicMuted() { return Music().mute(); }
bool AudioManager::IsSFXMuted() { return Sfx().mute(); }

void AudioManager::ApplyStoredMutes() {
    if (!SecurePrefs::IsInitialized()) return;
    Music().SetMute(SecurePrefs::GetBool(kPrefsMuteMusic));
    Sfx().SetMute(SecurePrefs::GetBool(kPrefsMuteSFX));
}

void AudioManager::Update() {
    if (musicQueue_.empty() || isMusicTransitioning_) return;
    // Checked before the pop, so a missing source leaves the clip in the queue.
    Music();
    engine::AudioClipPtr next = musicQueue_.front();
    musicQueue_.pop_front();
    StartRoutine(MusicTransition(std::move(next)));
}

engine::Routine AudioManager::MusicTransition(engine::AudioClipPtr clip) {
    if (isMusicTransitioning_ || clip == currentMusic_) co_return;
    isMusicTransitioning_ = true;
    // The source is looked up again after every wait: it may have gone meanwhile.
    if (currentMusic_) {
        // Falling by a quarter never reaches zero, hence the limit and the explicit 0 after the
        // loop. From volume 1 it takes nine frames: eight leave just over 0.1, the ninth about
        // 0.075.
        while (Music().volume() > 0.1f) {
            Music().SetVolume(Music().volume() - Music().volume() * 0.25f);
            co_await engine::Wait::NextFrame();
        }
        Music().SetVolume(0);
    }
    Music().clip = clip;
    Music().Play();
    // The fade-out mirrored: from 0, nine frames pass 0.9 and the rest is set in one step.
    while (Music().volume() < 0.9f) {
        Music().SetVolume(Music().volume() + (1 - Music().volume()) * 0.25f);
        co_await engine::Wait::NextFrame();
    }
    Music().SetVolume(1);
    isMusicTransitioning_ = false;
    currentMusic_ = clip;
}

void RegisterAudioTemplates() {
    engine::Templates::Register("Singletons/Brisvel.AudioManager", [](engine::GameObject& root) {
        auto* manager = root.AddComponent<AudioManager>();
        auto* music =
            engine::GameObject::Create("Music", &root)->AddComponent<engine::AudioSource>();
        music->loop = true;
        auto* sfx = engine::GameObject::Create("SFX", &root)->AddComponent<engine::AudioSource>();
        manager->audioSource = music;
        manager->sfxAudioSource = sfx;
    });
}

}  // namespace brisvel
