#pragma once
// The run-wide sound service: one-shot effects on one source, one piece of background music on
// another, and a short fade when the music changes (counted in frames: the old music loses a
// quarter of its volume each frame, the new one gains a quarter of what it lacks). Both sources
// come from the template "Singletons/Brisvel.AudioManager" (RegisterAudioTemplates); without
// them every operation throws.
#include <deque>
#include <stdexcept>

#include "engine/audio/audio_source.h"
#include "engine/core/handle.h"
#include "framework/singleton.h"

namespace brisvel {

class AudioManager : public Singleton<AudioManager> {
public:
    static constexpr const char* kTypeName = "Brisvel.AudioManager";

    engine::Ref<engine::AudioSource> audioSource;     // music
    engine::Ref<engine::AudioSource> sfxAudioSource;  // effects

    void Play(const engine::AudioClipPtr& clip) { Play(clip, 1.0f); }
    void Play(const engine::AudioClipPtr& clip, float volumeScale);
    void PlayMusic(const engine::AudioClipPtr& clip);
    // Stops the music; the current music stays current, so asking for it again does nothing.
    void StopMusic();
    void MuteMusic();
    void UnmuteMusic();
    void MuteSFX();
    void UnmuteSFX();
    bool IsMusicMuted();
    bool IsSFXMuted();

    // The player's settings in SecurePrefs: "mute" silences the music, "mute_sfx" the effects.
    // The services controller writes them; this applies them (nothing before the store is set
    // up; a missing key reads as not muted).
    static constexpr const char* kPrefsMuteMusic = "mute";
    static constexpr const char* kPrefsMuteSFX = "mute_sfx";
    void ApplyStoredMutes();

    const engine::AudioClipPtr& currentMusic() const { return currentMusic_; }
    bool isMusicTransitioning() const { return isMusicTransitioning_; }
    size_t queuedMusic() const { return musicQueue_.size(); }

protected:
    void Update() override;

private:
    engine::AudioSource& Music();
    engine::AudioSource& Sfx();
    engine::Routine MusicTransition(engine::AudioClipPtr clip);

    std::deque<engine::AudioClipPtr> musicQueue_;
    engine::AudioClipPtr currentMusic_;
    bool isMusicTransitioning_ = false;
};

// The template "Singletons/Brisvel.AudioManager": the service with a looping music source and
// an effects source.
void RegisterAudioTemplates();

}  // namespace brisvel
