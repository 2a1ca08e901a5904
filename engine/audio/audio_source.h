#pragma once
// A player of clips on an object: one main sound (Play, optionally looping) and any number of
// one-shots that mix over it. Volume and mute apply at once to what is sounding; pitch applies
// from the next play. With audio off every setting is kept and playing is silent.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;
    bool playOnAwake = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    float pitch() const { return pitch_; }
    void SetPitch(float p) { pitch_ = p; }
    bool mute() const { return mute_; }
    void SetMute(bool m);

    // Starts clip from the beginning, replacing the main sound.
    void Play();
    // Stops the main sound; one-shots run out.
    void Stop();
    bool isPlaying() const;
    // Plays c once at volume × volumeScale, over whatever else plays.
    void PlayOneShot(const AudioClipPtr& c, float volumeScale = 1.0f);

    // What was last asked of the source, heard or not (for callers and tests).
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }
    const AudioClipPtr& lastOneShot() const { return lastOneShot_; }
    float lastOneShotScale() const { return lastOneShotScale_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        unsigned long long voice;
        float scale;
    };
    float Audible(float scale) const;
    void Refresh();

    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    unsigned long long mainVoice_ = 0;
    std::vector<OneShot> oneShots_;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    AudioClipPtr lastOneShot_;
    float lastOneShotScale_ = 1;
};

}  // namespace engine
