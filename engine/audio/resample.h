#pragma once
// Pitch by resampling: the mixer has no pitch control, so a pitched sound is a copy of the
// samples read faster (higher) or slower (lower), linearly interpolated.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Interleaved 16-bit frames of `channels` samples; the result has about frames / pitch frames.
std::vector<int16_t> ResamplePitch(const int16_t* samples, size_t frames, int channels,
                                   float pitch);

}  // namespace engine
