/*
 * Keeps a source's settings and the voice ids of what it started, and turns volume, mute and scale
 * into the level given to the mixer. Ids may go stale when a sound ends, which the voice calls
 * tolerate, so one-shots are pruned only when the list is next used.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/audio/voices.h"

namespace engine {

float AudioSource::Audible(float scale) const {
    return mute_ ? 0.0f : std::clamp(volume_, 0.0f, 1.0f) * std::clamp(scale, 0.0f, 1.0f);
}

void AudioSource::Refresh() {
    Voices::SetVolume(mainVoice_, Audible(1));
    std::erase_if(oneShots_, [](const OneShot& s) { return !Voices::Playing(s.voice); });
    for (auto& s : oneShots_) Voices::SetVolume(s.voice, Audible(s.scale));
}

void AudioSource::SetVolume(float v) {
    volume_ = std::clamp(v, 0.0f, 1.0f);
    Refresh();
}

void AudioSource::SetMute(bool m) {
    mute_ = m;
    Refresh();
}

void AudioSource::Play() {
    ++playCount_;
    // The old sound stops even if the new one cannot start, and the count above rises either way.
    Voices::Stop(mainVoice_);
    mainVoice_ = 0;
    if (!clip || !Audio::EnsureOpen()) return;
    mainVoice_ = Voices::Play(clip->Chunk(pitch_), loop ? -1 : 0, Audible(1));
}

void AudioSource::Stop() {
    Voices::Stop(mainVoice_);
    mainVoice_ = 0;
}

bool AudioSource::isPlaying() const { return Voices::Playing(mainVoice_); }

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    ++oneShotCount_;
    lastOneShot_ = c;
    lastOneShotScale_ = volumeScale;
    if (!c || !Audio::EnsureOpen()) return;
    std::erase_if(oneShots_, [](const OneShot& s) { return !Voices::Playing(s.voice); });
    // An id of 0 means that nothing started, so there is nothing to keep.
    if (auto v = Voices::Play(c->Chunk(pitch_), 0, Audible(volumeScale)))
        oneShots_.push_back({v, volumeScale});
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

// A disabled or destroyed source falls silent.
void AudioSource::OnDisable() {
    Stop();
    for (auto& s : oneShots_) Voices::Stop(s.voice);
    oneShots_.clear();
}

}  // namespace engine
