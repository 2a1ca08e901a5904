/*
 * Makes a pitched copy by stepping through the source at pitch frames per output frame and
 * blending the two nearest frames.
 */
#include "engine/audio/resample.h"

#include <cmath>

namespace engine {

std::vector<int16_t> ResamplePitch(const int16_t* samples, size_t frames, int channels,
                                   float pitch) {
    std::vector<int16_t> out;
    // Written as !(pitch > 0) so that NaN is refused too.
    if (!samples || frames == 0 || channels <= 0 || !(pitch > 0)) return out;
    const size_t outFrames = static_cast<size_t>(std::floor(double(frames) / pitch));
    out.resize(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        // At pitch 1.5, output frame 1 reads position 1.5: a = 1, b = 2, t = 0.5, the average of
        // both.
        double pos = double(i) * pitch;
        size_t a = static_cast<size_t>(pos);
        if (a >= frames) a = frames - 1;
        size_t b = a + 1 < frames ? a + 1 : a;
        double t = pos - double(a);
        for (int c = 0; c < channels; ++c) {
            double v = samples[a * channels + c] * (1 - t) + samples[b * channels + c] * t;
            out[i * channels + c] = static_cast<int16_t>(std::lround(v));
        }
    }
    return out;
}

}  // namespace engine
