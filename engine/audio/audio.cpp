/*
 * Owns the one mixer device, the clip cache and the table from mixer channels to voices, all held
 * in a single static State. A source opens the device, asks its clip for a chunk, starts it
 * through Voices::Play and keeps the returned id. Later calls look up the channel that still
 * carries that id, so an id whose channel was reused simply has no effect. Closing empties the
 * clips but keeps them cached, and they decode again on the next use.
 */
#include "engine/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <vector>

#include "engine/audio/resample.h"
#include "engine/audio/voices.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {
constexpr int kRate = 44100;
constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 256;
// Counted per clip, not over all clips.
constexpr size_t kMostPitchedCopies = 48;

// Scene teardown between runs and tests silences whatever is still sounding.
struct AudioSystem : System {
    void OnReset() override { Voices::StopAll(); }
};

struct State {
    bool enabled = true;
    bool tried = false;
    bool open = false;
    int channels = 0;
    std::vector<Voices::VoiceId> owners;  // per mixer channel: the voice that last started there
    // Raised before use, so the first id is 1 and 0 can mean "no voice". Close does not reset it,
    // so an id from before a close cannot match a later sound.
    Voices::VoiceId nextVoice = 0;
    std::unordered_map<std::string, AudioClipPtr> clips;
    AudioSystem system;

    // Unload also nulls the pointers, so a clip that a source still holds has nothing left to free
    // once the mixer is closed.
    ~State() {
        // Process exit: decoded buffers go before the device does.
        for (auto& [name, clip] : clips) clip->Unload();
        if (open) Mix_CloseAudio();
        open = false;
    }
};

State& S() {
    static State s;
    return s;
}

bool TryOpen() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        // Balances the successful init above, so a failed open leaves no audio subsystem running.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool Open() {
    State& s = S();
    // No display means no one to hear: the dummy driver keeps the mixer's timing without a card.
    if (!std::getenv("SDL_AUDIODRIVER") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    Mix_Init(MIX_INIT_OGG);
    if (!TryOpen()) {
        Log::Warning(std::string("Audio is off: ") + SDL_GetError());
        return false;
    }
    // The mixer reports how many channels it really has; owners is kept at that same length, as
    // both are indexed by channel.
    s.channels = Mix_AllocateChannels(kFirstChannels);
    s.owners.assign(s.channels, 0);
    Engine::AddSystem(&s.system);
    return true;
}
}  // namespace

// ---- clips ----

AudioClip::~AudioClip() { Unload(); }

void AudioClip::Unload() {
    if (chunk_) Mix_FreeChunk(chunk_);
    chunk_ = nullptr;
    for (auto& [key, c] : pitched_) Mix_FreeChunk(c);
    pitched_.clear();
    // A file that failed to decode gets another try after the device reopens.
    failed_ = false;
}

Mix_Chunk* AudioClip::Chunk(float pitch) {
    if (!Audio::IsOpen() || failed_) return nullptr;
    if (!chunk_) {
        chunk_ = Mix_LoadWAV(path_.c_str());
        if (!chunk_) {
            failed_ = true;
            Log::Warning("Could not decode " + path_ + ": " + Mix_GetError());
            return nullptr;
        }
    }
    pitch = std::clamp(pitch, 0.25f, 4.0f);
    // The key is the pitch in hundredths: 1.256 becomes 126, and 1.004 becomes 100, which needs no
    // copy. The copy is made from key / 100 rather than from pitch, so it fits every request that
    // shares the key.
    const int key = static_cast<int>(std::lround(pitch * 100));
    if (key == 100) return chunk_;
    if (auto it = pitched_.find(key); it != pitched_.end()) return it->second;
    // A full cache is emptied at once instead of tracking which copy is oldest; copies are rebuilt
    // when asked for.
    if (pitched_.size() >= kMostPitchedCopies) {
        for (auto& [k, c] : pitched_) Mix_FreeChunk(c);
        pitched_.clear();
    }
    // The device was opened for 16-bit stereo, so decoded chunks are in that layout.
    const size_t frames = chunk_->alen / (2 * sizeof(int16_t));
    auto samples =
        ResamplePitch(reinterpret_cast<const int16_t*>(chunk_->abuf), frames, 2, key / 100.0f);
    // A very short clip can leave no frames at a high pitch (3 frames at 4.0 give 0); it then
    // plays unpitched.
    if (samples.empty()) return chunk_;
    // Allocated with SDL_malloc because Mix_FreeChunk later releases both blocks with SDL's own
    // free.
    auto* c = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    auto* buf = static_cast<Uint8*>(SDL_malloc(samples.size() * sizeof(int16_t)));
    if (!c || !buf) {
        SDL_free(c);
        SDL_free(buf);
        return chunk_;
    }
    SDL_memcpy(buf, samples.data(), samples.size() * sizeof(int16_t));
    c->allocated = 1;  // Mix_FreeChunk frees the buffer
    c->abuf = buf;
    c->alen = static_cast<Uint32>(samples.size() * sizeof(int16_t));
    c->volume = MIX_MAX_VOLUME;
    pitched_[key] = c;
    return c;
}

// ---- device ----

namespace Audio {

bool EnsureOpen() {
    State& s = S();
    if (s.open || !s.enabled) return s.open;
    if (s.tried) return false;
    // Set before opening, so a failure is remembered and later plays do not retry the device and
    // repeat the warning.
    s.tried = true;
    s.open = Open();
    return s.open;
}

bool IsOpen() { return S().open; }
bool enabled() { return S().enabled; }

void SetEnabled(bool on) {
    State& s = S();
    s.enabled = on;
    if (!on) Close();
}

void Close() {
    State& s = S();
    if (!s.open) return;
    // The order matters: channels stop before their chunks are freed, and chunks are freed while
    // the mixer is still open.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : s.clips) clip->Unload();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    Engine::RemoveSystem(&s.system);
    s.owners.clear();
    s.channels = 0;
    s.open = false;
    s.tried = false;  // a later use may open it again
}

AudioClipPtr LoadClip(const std::string& name) {
    State& s = S();
    if (auto it = s.clips.find(name); it != s.clips.end()) return it->second;
    const std::string base = "Sounds/" + name;
    // The first existing file wins, so a .wav hides an .ogg of the same name. Only hits are
    // cached; a missing name is searched for and warned about on each call.
    for (const char* ext : {"", ".wav", ".ogg"}) {
        const std::string asset = base + ext;
        if (!Resources::Exists(asset)) continue;
        auto clip = std::make_shared<AudioClip>(name, Resources::FullPath(asset));
        s.clips[name] = clip;
        return clip;
    }
    Log::Warning("Sound " + base + " not found.");
    return nullptr;
}

}  // namespace Audio

// ---- voices ----

namespace Voices {

namespace {
int ToMixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
// A finished voice keeps its channel entry until the channel is reused, which is why Playing also
// asks the mixer.
int ChannelOf(VoiceId id) {
    State& s = S();
    if (!s.open || id == 0) return -1;
    for (int ch = 0; ch < static_cast<int>(s.owners.size()); ++ch)
        if (s.owners[ch] == id) return ch;
    return -1;
}
}  // namespace

VoiceId Play(Mix_Chunk* chunk, int loops, float volume) {
    State& s = S();
    if (!s.open || !chunk) return 0;
    // Pick the free channel ourselves and set its volume before it starts, so a reused channel
    // never mixes a first block at the previous sound's volume.
    int ch = -1;
    for (int i = 0; i < s.channels && ch < 0; ++i)
        if (!Mix_Playing(i)) ch = i;
    // With every channel busy the count doubles, 32 to 64 and on to 256, and the old count is the
    // index of the first new channel. If the mixer grants no more, or 256 are busy, the sound is
    // dropped and 0 returned.
    if (ch < 0 && s.channels < kMostChannels) {
        ch = s.channels;
        s.channels = Mix_AllocateChannels(s.channels * 2);
        s.owners.resize(s.channels, 0);
        if (ch >= s.channels) ch = -1;
    }
    if (ch < 0) return 0;
    Mix_Volume(ch, ToMixVolume(volume));
    if (Mix_PlayChannel(ch, chunk, loops) < 0) return 0;
    // Overwriting the entry cuts off the id of the sound that used this channel before.
    s.owners[ch] = ++s.nextVoice;
    return s.owners[ch];
}

bool Playing(VoiceId id) {
    int ch = ChannelOf(id);
    return ch >= 0 && Mix_Playing(ch);
}

void SetVolume(VoiceId id, float volume) {
    int ch = ChannelOf(id);
    if (ch >= 0) Mix_Volume(ch, ToMixVolume(volume));
}

void Stop(VoiceId id) {
    int ch = ChannelOf(id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    S().owners[ch] = 0;
}

void StopAll() {
    State& s = S();
    if (!s.open) return;
    Mix_HaltChannel(-1);
    std::fill(s.owners.begin(), s.owners.end(), 0);
}

}  // namespace Voices

}  // namespace engine
