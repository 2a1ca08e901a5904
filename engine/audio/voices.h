#pragma once
// Internal to engine/audio: which play owns which mixer channel. Every play gets a fresh voice
// id; a channel that finished and was handed to another play no longer answers to the old id,
// so a source can never change or stop someone else's sound.
#include <cstdint>

struct Mix_Chunk;

namespace engine::Voices {

using VoiceId = uint64_t;

// Starts chunk on a free channel at volume 0..1 (loops -1 = for ever); 0 when nothing plays.
VoiceId Play(Mix_Chunk* chunk, int loops, float volume);
bool Playing(VoiceId id);
void SetVolume(VoiceId id, float volume);
void Stop(VoiceId id);
void StopAll();

}  // namespace engine::Voices
