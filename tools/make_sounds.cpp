// make_sounds: writes the game's sound effects and music loops as WAV files (22050 Hz, mono,
// 16-bit) into a folder, assets/Sounds by default. Everything is synthesised here from sines,
// triangles and filtered noise with envelopes, so the sounds are ours and can be remade at will.
// The output is deterministic: the same program writes the same bytes.
//
//   make_sounds [output-folder]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Renders a table of short sounds and two music loops, one maker function per sound, and saves
// each as a WAV file. A maker sizes a Buffer, mixes tones and noise into it by addition at chosen
// start times, then may add reverb, and scales the result to its own peak. One-shot effects finish
// with short edge fades; the pencil and music loops leave those out, since a fade would put a gap
// at the loop point. No mutable state is shared: a maker that needs randomness seeds its own
// generator, so makers can run in any order. Times are in seconds and pitches in Hz or MIDI note
// numbers until kRate turns them into samples.
constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

using Buffer = std::vector<float>;

// A small deterministic generator, so every run writes the same files.
struct Rng {
    uint32_t s;
    // A zero state would stay zero through the shifts and xors in Next, so seed 0 becomes 1.
    explicit Rng(uint32_t seed) : s(seed ? seed : 1) {}
    uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    // Keeps the top 24 bits, which gives steps of 1/2^24 from 0 up to but not including 1.
    double Uniform() { return (Next() >> 8) / double(1 << 24); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
};

// Note 69 is 440 Hz and 12 notes double it, so 81 gives 880 Hz. Fractions work too, as the random
// sparkles use them.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
// Rounds to the nearest sample: 0.3 s is 6615. The time must not be negative, as the result is
// unsigned.
size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }

enum class Shape { Sine, Triangle, Bell, Pluck, Marimba, Soft };

// How one note is shaped. The makers fill it with designated initialisers, which must follow the
// order of these fields, so reordering them breaks the calls.
struct Voice {
    Shape shape = Shape::Sine;
    double attack = 0.005;  // seconds to full level
    // After this many seconds the level is down to about 37 %.
    double decay = 0.3;     // exponential decay time constant (seconds); <= 0 holds
    double release = 0.02;  // fade at the end of the note
    double glideTo = 0;     // end frequency of a slide; 0 keeps the pitch
    double vibratoHz = 0;
    double vibratoDepth = 0;  // in semitones
    double lowpass = 0;       // one-pole cut-off in Hz; 0 leaves the tone as it is
};

// One sample of a shape at the given phase in radians; t is the time since the note began and
// fades the upper partials. The shapes with partials can go beyond 1, which Normalize evens out
// later.
double Wave(Shape shape, double phase, double t) {
    switch (shape) {
        case Shape::Sine:
            return std::sin(phase);
        case Shape::Triangle: {
            // The triangle starts at its top: x = 0 gives +1, x = 0.5 gives -1. The note's attack
            // hides that jump from silence.
            double x = std::fmod(phase / kTau, 1.0);
            return 4.0 * std::fabs(x - 0.5) - 1.0;
        }
        case Shape::Bell:  // inharmonic partials that fade faster than the fundamental
            return std::sin(phase) + 0.35 * std::sin(2.76 * phase) * std::exp(-t * 9) +
                   0.15 * std::sin(5.4 * phase) * std::exp(-t * 16);
        case Shape::Pluck:
            return std::sin(phase) + 0.25 * std::sin(2 * phase) * std::exp(-t * 6);
        case Shape::Marimba:
            return std::sin(phase) + 0.3 * std::sin(4 * phase) * std::exp(-t * 30);
        case Shape::Soft:  // a rounded square: three odd harmonics, gently weighted
            return std::sin(phase) + 0.2 * std::sin(3 * phase) + 0.06 * std::sin(5 * phase);
    }
    return 0;
}

// Adds a note; with wrap the samples past the end come round to the start (seamless loops).
void AddTone(Buffer& buf, double start, double duration, double freq, double amp, const Voice& v,
             bool wrap = false) {
    const size_t n = Samples(duration);
    const size_t s0 = Samples(start);
    double phase = 0, lp = 0;
    // A coefficient of 1 makes the filter below pass its input straight through.
    const double lpA = v.lowpass > 0 ? 1.0 - std::exp(-kTau * v.lowpass / kRate) : 1.0;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / kRate;
        // The slide is geometric, so equal times cover equal musical intervals: from 150 to 55 Hz
        // it is at about 91 Hz halfway, not 102.5.
        double f = v.glideTo > 0 ? freq * std::pow(v.glideTo / freq, t / duration) : freq;
        if (v.vibratoHz > 0)
            f *= std::pow(2.0, v.vibratoDepth * std::sin(kTau * v.vibratoHz * t) / 12);
        // Summing the phase keeps the wave continuous while the frequency moves. It is not wrapped
        // at kTau, because the bell multiplies it by 2.76 and 5.4 and would jump at each wrap.
        phase += kTau * f / kRate;
        // The floor of 0.1 ms avoids dividing by zero for an attack of 0. The first sample is
        // silent in any case.
        double env = std::min(1.0, t / std::max(v.attack, 1e-4));
        if (v.decay > 0) env *= std::exp(-t / v.decay);
        double left = duration - t;
        // The release lies inside the duration and multiplies the attack and decay, so a note is
        // never longer than asked for.
        if (left < v.release) env *= std::max(0.0, left / v.release);
        double x = Wave(v.shape, phase, t) * env * amp;
        // The filter runs after the envelope, so it also rounds off a sharp start.
        lp += (x - lp) * lpA;
        size_t at = s0 + i;
        if (at >= buf.size()) {
            // Without wrap, what runs past the buffer is dropped, so a maker must leave room for
            // its notes.
            if (!wrap) break;
            at %= buf.size();
        }
        buf[at] += static_cast<float>(lp);
    }
}

// The envelope works as in Voice, but the low-pass is always on: a cut-off of 0 here would give
// silence rather than unfiltered noise.
struct Noise {
    double attack = 0.002;
    double decay = 0.05;  // <= 0 holds
    double release = 0.01;
    double lowpass = 8000;
    double highpass = 0;
};

// Adds a burst of filtered noise, cut off at the end of the buffer. It draws one number per sample
// written from the caller's generator, so changing a burst's length also changes whatever is drawn
// after it.
void AddNoise(Buffer& buf, double start, double duration, double amp, const Noise& nz, Rng& rng) {
    const size_t n = Samples(duration);
    const size_t s0 = Samples(start);
    const double lpA = 1.0 - std::exp(-kTau * nz.lowpass / kRate);
    const double hpA = nz.highpass > 0 ? 1.0 - std::exp(-kTau * nz.highpass / kRate) : 0;
    double lp = 0, lp2 = 0, hp = 0;
    for (size_t i = 0; i < n && s0 + i < buf.size(); ++i) {
        double t = double(i) / kRate;
        double x = rng.Range(-1, 1);
        lp += (x - lp) * lpA;
        lp2 += (lp - lp2) * lpA;  // two poles: softer top
        // The high-pass is the signal minus its own slow-moving part, which hp follows. With
        // highpass at 0, hp stays 0 and nothing is taken away.
        hp += (lp2 - hp) * hpA;
        double y = lp2 - (hpA > 0 ? hp : 0);
        double env = std::min(1.0, t / std::max(nz.attack, 1e-4));
        if (nz.decay > 0) env *= std::exp(-t / nz.decay);
        double left = duration - t;
        if (left < nz.release) env *= std::max(0.0, left / nz.release);
        buf[s0 + i] += static_cast<float>(y * env * amp);
    }
}

// A light room: four combs into two all-passes. Mixed in at `wet`.
void Reverb(Buffer& buf, double wet, double size = 1.0) {
    // The delay lengths are in samples at 44100 Hz and are scaled to kRate below: 1116 becomes
    // 558, about 25 ms. Their differing lengths keep the echoes from falling together.
    const int combLen[4] = {1116, 1188, 1277, 1356};
    const int apLen[2] = {225, 341};
    // The wet signal is built apart, because each comb must read the dry input. It is as long as
    // buf, so a tail rings only as far as the buffer has room.
    Buffer out(buf.size(), 0.0f);
    for (int c = 0; c < 4; ++c) {
        // Only the combs follow size: at 1.3 the first is 725 samples instead of 558, which spaces
        // the echoes wider.
        int len = std::max(1, int(combLen[c] * size * kRate / 44100.0));
        std::vector<float> line(len, 0.0f);
        float damp = 0;
        for (size_t i = 0, p = 0; i < buf.size(); ++i, p = (p + 1) % len) {
            float y = line[p];
            // Smoothing inside the feedback makes high tones die away sooner than low ones. The
            // feedback of 0.78 must stay below 1, or the echoes would grow instead of fading.
            damp = y * 0.6f + damp * 0.4f;
            line[p] = buf[i] + damp * 0.78f;
            out[i] += y * 0.25f;
        }
    }
    // The all-passes run one after the other on the summed combs, each filling the gaps between
    // echoes with more of them.
    for (int a = 0; a < 2; ++a) {
        int len = std::max(1, int(apLen[a] * kRate / 44100.0));
        std::vector<float> line(len, 0.0f);
        for (size_t i = 0, p = 0; i < out.size(); ++i, p = (p + 1) % len) {
            float d = line[p];
            float x = out[i];
            line[p] = x + d * 0.5f;
            out[i] = d - x * 0.5f;
        }
    }
    for (size_t i = 0; i < buf.size(); ++i) buf[i] = float(buf[i] * (1 - wet) + out[i] * wet);
}

// Folds everything past `length` back onto the start, so a loop's tails ring into its head.
void FoldLoop(Buffer& buf, size_t length) {
    // The target index is below length, so the samples still to be folded are not altered. The
    // length must not be 0, and a shorter buffer is just padded with silence.
    for (size_t i = length; i < buf.size(); ++i) buf[i % length] += buf[i];
    buf.resize(length);
}

void Normalize(Buffer& buf, double peak) {
    float m = 0;
    for (float x : buf) m = std::max(m, std::fabs(x));
    // A silent buffer has nothing to scale and would divide by zero.
    if (m <= 0) return;
    for (float& x : buf) x = float(x * peak / m);
}

// Short fades at both ends so no effect starts or stops with a click.
void Edges(Buffer& buf, double in = 0.002, double out = 0.01) {
    // The fades are limited to the buffer's length. The first and last samples become exactly 0,
    // and a fade of zero samples skips its loop and so its division.
    size_t a = std::min(buf.size(), Samples(in)), b = std::min(buf.size(), Samples(out));
    for (size_t i = 0; i < a; ++i) buf[i] *= float(i) / a;
    for (size_t i = 0; i < b; ++i) buf[buf.size() - 1 - i] *= float(i) / b;
}

// Writes the 44-byte header and then the samples. Returns false if the file does not open or a
// write has failed.
bool WriteWav(const std::filesystem::path& path, const Buffer& buf) {
    std::ofstream out(path, std::ios::binary);
    if (!out) return false;
    // These write the bytes in the machine's own order, and WAV is little-endian, so the tool
    // needs a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t data = static_cast<uint32_t>(buf.size() * 2);
    out.write("RIFF", 4);
    // The size counts what follows this field: 36 more header bytes and the data. One second is
    // 44100 data bytes, so 44136.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second, then bytes per sample frame and bits per sample. All three must change
    // together if the format does.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    for (float x : buf) {
        // Clamping first keeps the value within 16 bits; -1 becomes -32767, so both signs scale
        // alike.
        long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        u16(static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    return bool(out);
}

// ---- effects ----

Buffer Click() {
    Buffer b(Samples(0.05));
    AddTone(b, 0, 0.05, 1700, 0.6, {.attack = 0.0005, .decay = 0.008});
    AddTone(b, 0, 0.05, 850, 0.5, {.attack = 0.0005, .decay = 0.014});
    Rng r(11);
    AddNoise(b, 0, 0.01, 0.3, {.attack = 0.0003, .decay = 0.003, .lowpass = 5000}, r);
    Normalize(b, 0.45);
    // The usual 2 ms fade-in would blunt an attack of 0.5 ms, so the sharp sounds pass a shorter
    // one.
    Edges(b, 0.0005);
    return b;
}

// The pencil on paper, looped while the finger draws: band-limited noise whose level follows
// a scratchy rhythm that repeats exactly over the loop.
Buffer Pencil() {
    const double len = 1.2;
    const size_t n = Samples(len), fade = Samples(0.15);
    Rng r(7);
    // The extra stretch past n is the noise that would have followed the tail; it is only used for
    // the crossfade.
    Buffer noise(n + fade);
    AddNoise(noise, 0, len + 0.15, 1.0,
             {.attack = 0.0001, .decay = 0, .release = 0.0001, .lowpass = 4200, .highpass = 1300},
             r);
    Buffer b(n);
    for (size_t i = 0; i < n; ++i) {
        double x = noise[i];
        // The head is crossfaded with what follows the tail, so the loop point is seamless.
        if (i < fade) {
            // At i = 0 only noise[n] is heard, the sample that follows the loop's last one.
            // Square-root weights keep the loudness even, as the two stretches of noise are
            // unrelated.
            double w = double(i) / fade;
            x = noise[i] * std::sqrt(w) + noise[n + i] * std::sqrt(1 - w);
        }
        double t = double(i) / kRate;
        // The rates make 9, 15 and 3 whole turns in 1.2 s, so the rhythm meets itself at the loop
        // point; a new length must keep them whole. The level stays between 0.1 and 1.
        double mod = 0.55 + 0.25 * std::sin(kTau * 7.5 * t) + 0.15 * std::sin(kTau * 12.5 * t + 1) +
                     0.05 * std::sin(kTau * 2.5 * t);
        b[i] = float(x * mod);
    }
    Normalize(b, 0.3);
    return b;
}

Buffer LineDrop() {
    Buffer b(Samples(0.3));
    // The falling pitch gives the thud, and the short noise below adds the knock of contact.
    AddTone(b, 0, 0.3, 150, 0.8, {.attack = 0.002, .decay = 0.09, .glideTo = 55});
    Rng r(3);
    AddNoise(b, 0, 0.05, 0.25, {.decay = 0.015, .lowpass = 1400}, r);
    Normalize(b, 0.6);
    Edges(b);
    return b;
}

Buffer Drop() {
    Buffer b(Samples(0.12));
    AddTone(b, 0, 0.12, 620, 0.7, {.attack = 0.002, .decay = 0.04, .glideTo = 1500});
    Normalize(b, 0.42);
    Edges(b);
    return b;
}

// A soft wash of noise with four rising blips on top. The latest blip starts before 0.22 s and
// lasts 0.1 s, so it fits in the 0.36 s.
Buffer Pour() {
    Buffer b(Samples(0.36));
    Rng r(21);
    AddNoise(b, 0, 0.36, 0.18, {.attack = 0.03, .decay = 0.15, .lowpass = 2600, .highpass = 500},
             r);
    for (int i = 0; i < 4; ++i) {
        double f = r.Range(480, 1000);
        AddTone(b, r.Range(0, 0.22), 0.1, f, 0.45,
                {.attack = 0.002, .decay = 0.035, .glideTo = f * r.Range(1.8, 2.4)});
    }
    Normalize(b, 0.45);
    Edges(b);
    return b;
}

Buffer Smile() {
    Buffer b(Samples(0.9));
    const double notes[] = {84, 88, 91};
    // Each note starts 0.07 s later and is that much shorter, so all three end together with the
    // buffer.
    for (int i = 0; i < 3; ++i)
        AddTone(b, 0.07 * i, 0.9 - 0.07 * i, Midi(notes[i]), 0.5,
                {.shape = Shape::Bell, .decay = 0.3});
    Reverb(b, 0.25);
    Normalize(b, 0.55);
    Edges(b);
    return b;
}

Buffer Munch() {
    Buffer b(Samples(0.32));
    // Two bites; the fast 35 Hz vibrato roughens the tone into a crunch.
    for (double at : {0.0, 0.15})
        AddTone(b, at, 0.1, 240, 0.8,
                {.shape = Shape::Triangle,
                 .attack = 0.004,
                 .decay = 0.05,
                 .glideTo = 170,
                 .vibratoHz = 35,
                 .vibratoDepth = 1.5,
                 .lowpass = 1500});
    Normalize(b, 0.5);
    Edges(b);
    return b;
}

Buffer Star() {
    Buffer b(Samples(0.9));
    AddTone(b, 0, 0.9, Midi(93), 0.5, {.shape = Shape::Bell, .decay = 0.28});
    // Seven semitones, a fifth, above the first note and slightly late, with both ending at 0.9 s.
    AddTone(b, 0.03, 0.87, Midi(100), 0.3, {.shape = Shape::Bell, .decay = 0.22});
    Rng r(5);
    for (int i = 0; i < 6; ++i)
        AddTone(b, 0.05 + 0.06 * i, 0.08, Midi(r.Range(100, 108)), 0.12, {.decay = 0.025});
    Reverb(b, 0.3);
    Normalize(b, 0.5);
    Edges(b);
    return b;
}

Buffer Complete() {
    Buffer b(Samples(2.2));
    const double arp[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        AddTone(b, 0.09 * i, 0.5, Midi(arp[i]), 0.4, {.shape = Shape::Pluck, .decay = 0.18});
    // The arpeggio's four notes return together as a held chord, over a bass two octaves below the
    // lowest.
    for (double n : {72.0, 76.0, 79.0, 84.0})
        AddTone(b, 0.4, 1.8, Midi(n), 0.22, {.shape = Shape::Bell, .attack = 0.01, .decay = 0.6});
    AddTone(b, 0.4, 1.8, Midi(48), 0.25, {.shape = Shape::Pluck, .decay = 0.5});
    Reverb(b, 0.3);
    Normalize(b, 0.65);
    // The chord and its reverb are still sounding at the end of the buffer, so the fade-out is a
    // long one.
    Edges(b, 0.002, 0.2);
    return b;
}

Buffer Coin() {
    Buffer b(Samples(0.5));
    AddTone(b, 0, 0.07, Midi(95), 0.45, {.shape = Shape::Pluck, .decay = 0.05});
    AddTone(b, 0.07, 0.43, Midi(100), 0.45, {.shape = Shape::Pluck, .decay = 0.12});
    Reverb(b, 0.15);
    Normalize(b, 0.45);
    Edges(b);
    return b;
}

Buffer Fail() {
    Buffer b(Samples(1.3));
    // A decay of 0 holds each note level until its release. The last note copies this voice and
    // adds a slow vibrato and a longer fade.
    Voice v{.shape = Shape::Triangle, .attack = 0.02, .decay = 0, .release = 0.06, .lowpass = 1200};
    AddTone(b, 0.0, 0.28, Midi(67), 0.5, v);
    AddTone(b, 0.3, 0.28, Midi(64), 0.5, v);
    Voice last = v;
    last.release = 0.4;
    last.vibratoHz = 5;
    last.vibratoDepth = 0.25;
    AddTone(b, 0.6, 0.7, Midi(60), 0.5, last);
    Reverb(b, 0.2);
    Normalize(b, 0.5);
    Edges(b, 0.002, 0.1);
    return b;
}

Buffer Pop() {
    Buffer b(Samples(0.1));
    AddTone(b, 0, 0.1, 950, 0.8, {.attack = 0.001, .decay = 0.03, .glideTo = 280});
    Rng r(9);
    AddNoise(b, 0, 0.008, 0.3, {.attack = 0.0003, .decay = 0.003, .lowpass = 6000}, r);
    Normalize(b, 0.5);
    Edges(b, 0.0005);
    return b;
}

Buffer BalloonPop() {
    Buffer b(Samples(0.35));
    Rng r(13);
    AddNoise(b, 0, 0.3, 0.8, {.attack = 0.0005, .decay = 0.05, .lowpass = 3200, .highpass = 150},
             r);
    AddTone(b, 0, 0.25, 210, 0.6, {.attack = 0.001, .decay = 0.06, .glideTo = 70});
    Normalize(b, 0.6);
    Edges(b, 0.0005);
    return b;
}

Buffer FishExcited() {
    Buffer b(Samples(0.36));
    // Three chirps, each 60 Hz higher than the one before at both ends: 700 to 1150, 760 to 1210,
    // 820 to 1270. They start 0.09 s apart and last 0.08 s, leaving a small gap.
    for (int i = 0; i < 3; ++i)
        AddTone(b, 0.09 * i, 0.08, 700 + 60 * i, 0.5,
                {.attack = 0.004, .decay = 0.05, .release = 0.015, .glideTo = 1150.0 + 60.0 * i});
    Normalize(b, 0.45);
    Edges(b);
    return b;
}

Buffer FishHappy() {
    Buffer b(Samples(0.8));
    AddTone(b, 0, 0.22, 480, 0.5,
            {.attack = 0.01,
             .decay = 0,
             .release = 0.04,
             .glideTo = 980,
             .vibratoHz = 9,
             .vibratoDepth = 0.3});
    AddTone(b, 0.22, 0.55, Midi(88), 0.35, {.shape = Shape::Bell, .decay = 0.2});
    AddTone(b, 0.3, 0.5, Midi(91), 0.35, {.shape = Shape::Bell, .decay = 0.2});
    Reverb(b, 0.2);
    Normalize(b, 0.5);
    Edges(b);
    return b;
}

Buffer Hiss() {
    Buffer b(Samples(0.7));
    Rng r(17);
    // The level holds until 0.3 s, then the release fades it over the remaining 0.4 s.
    AddNoise(b, 0, 0.7, 0.8,
             {.attack = 0.05, .decay = 0, .release = 0.4, .lowpass = 9000, .highpass = 2500}, r);
    Normalize(b, 0.3);
    Edges(b);
    return b;
}

// The seed picks the number of cracks, their times and their tone, so each seed gives its own
// variant.
Buffer IceCrack(uint32_t seed) {
    Buffer b(Samples(0.18));
    Rng r(seed);
    // Two to four cracks. The latest ends before 0.13 s, inside the buffer.
    const int cracks = 2 + int(r.Next() % 3);
    for (int i = 0; i < cracks; ++i) {
        double at = r.Range(0, 0.1);
        AddNoise(
            b, at, 0.03, r.Range(0.4, 0.8),
            {.attack = 0.0002, .decay = r.Range(0.003, 0.008), .lowpass = 7000, .highpass = 1800},
            r);
    }
    AddTone(b, 0, 0.12, r.Range(2200, 3000), 0.15, {.attack = 0.0005, .decay = 0.03});
    Normalize(b, 0.45);
    Edges(b, 0.0003);
    return b;
}

Buffer FillTick() {
    Buffer b(Samples(0.06));
    AddTone(b, 0, 0.06, 1500, 0.5, {.attack = 0.0005, .decay = 0.02});
    AddTone(b, 0, 0.06, 3000, 0.1, {.attack = 0.0005, .decay = 0.01});
    Normalize(b, 0.32);
    Edges(b, 0.0005);
    return b;
}

Buffer WheelTick() {
    // A short woody knock of the wheel's pegs passing the pointer.
    Buffer b(Samples(0.05));
    AddTone(b, 0, 0.05, 900, 0.5, {.attack = 0.0005, .decay = 0.012});
    AddTone(b, 0, 0.05, 2100, 0.2, {.attack = 0.0005, .decay = 0.006});
    Normalize(b, 0.3);
    Edges(b, 0.0005);
    return b;
}

Buffer CapsuleRattle() {
    // Plastic capsules knocking about in a shaken dome: short clacks at random moments.
    Buffer b(Samples(0.85));
    Rng r(31);
    for (int i = 0; i < 26; ++i) {
        // Starts fall between 0 and 0.78 s, so the last 0.04 s clack still ends before 0.85 s.
        const double at = r.Range(0, 78) / 100.0;
        AddTone(b, at, 0.04, r.Range(1400, 2600), r.Range(20, 45) / 100.0,
                {.attack = 0.0004, .decay = 0.008});
        AddNoise(b, at, 0.01, 0.12, {.attack = 0.0002, .decay = 0.003, .lowpass = 7000}, r);
    }
    Normalize(b, 0.35);
    Edges(b, 0.001, 0.03);
    return b;
}

Buffer CapsuleDrop() {
    // A capsule out of the chute: a hollow knock, then smaller ones as it bounces and settles.
    Buffer b(Samples(0.8));
    // Pairs of start time and strength. The gaps shrink (0.28, 0.13, 0.05 s) along with the
    // levels, as in a dying bounce, and the last knock ends right at 0.8 s.
    const double hits[][2] = {{0.27, 1.0}, {0.55, 0.45}, {0.68, 0.22}, {0.73, 0.1}};
    for (const auto& h : hits) {
        AddTone(b, h[0], 0.07, 420, 0.7 * h[1], {.attack = 0.0006, .decay = 0.025, .glideTo = 300});
        AddTone(b, h[0], 0.04, 1250, 0.25 * h[1], {.attack = 0.0004, .decay = 0.01});
    }
    Normalize(b, 0.45);
    Edges(b, 0.001, 0.01);
    return b;
}

Buffer Reward() {
    Buffer b(Samples(1.2));
    // A rising major chord, staggered like the notes in Smile, with quiet random sparkles over it
    // from 0.3 s.
    const double arp[] = {79, 83, 86, 91, 95};
    for (int i = 0; i < 5; ++i)
        AddTone(b, 0.06 * i, 1.2 - 0.06 * i, Midi(arp[i]), 0.35,
                {.shape = Shape::Bell, .decay = 0.25});
    Rng r(23);
    for (int i = 0; i < 8; ++i)
        AddTone(b, 0.3 + 0.05 * i, 0.06, Midi(r.Range(98, 106)), 0.08, {.decay = 0.02});
    Reverb(b, 0.3);
    Normalize(b, 0.55);
    Edges(b, 0.002, 0.1);
    return b;
}

// ---- music ----

struct Chord {
    // Both fields are MIDI note numbers. The tones must not be empty, as MusicLoop takes indexes
    // modulo their count, and their order sets the order of the arpeggio.
    double root;                // bass note
    std::vector<double> tones;  // the chord above
};

// A calm loop: pad, bass, arpeggio and a sparse melody, rendered round so the end rings into
// the start.
Buffer MusicLoop(double bpm, const std::vector<Chord>& bars, Shape arpShape, double arpAmp,
                 bool melody, uint32_t seed) {
    const double beat = 60.0 / bpm;
    const double bar = 4 * beat;
    const size_t length = Samples(bar * bars.size());
    // The spare 3 s catch the last bar's note ends and the reverb tail until FoldLoop adds them to
    // the start.
    Buffer b(length + Samples(3.0));
    Rng r(seed);
    for (size_t i = 0; i < bars.size(); ++i) {
        const Chord& c = bars[i];
        const double t0 = bar * i;
        // Each pad lasts 0.4 s into the next bar: its 0.8 s release overlaps the next pad's 0.5 s
        // attack, so the chords melt together.
        for (double n : c.tones)
            AddTone(b, t0, bar + 0.4, Midi(n), 0.07,
                    {.shape = Shape::Triangle,
                     .attack = 0.5,
                     .decay = 0,
                     .release = 0.8,
                     .lowpass = 900},
                    true);
        for (int k : {0, 2})
            AddTone(b, t0 + k * beat, 2 * beat, Midi(c.root), 0.22,
                    {.shape = Shape::Pluck, .attack = 0.01, .decay = 0.7, .release = 0.2}, true);
        // Indexes into the chord for the eight half-beats. The modulo below lets a chord have
        // fewer than four tones.
        const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 3};
        for (int e = 0; e < 8; ++e) {
            double n = c.tones[pattern[e] % c.tones.size()] + 12;
            AddTone(b, t0 + e * beat / 2, beat * 1.5, Midi(n), arpAmp,
                    {.shape = arpShape, .attack = 0.004, .decay = 0.3, .release = 0.1}, true);
        }
        // The first two bars stay without melody, on every pass of the loop.
        if (melody && i >= 2) {
            // Chord tones on strong beats, a neighbour now and then; rests keep it airy.
            for (int k = 0; k < 4; ++k) {
                // Rests take about 45 % of the beats. Each draw shifts all later ones, so adding
                // or removing one rewrites the rest of the tune.
                if (r.Uniform() < 0.45) continue;
                double n = c.tones[r.Next() % c.tones.size()] + 24;
                if (k % 2 == 1 && r.Uniform() < 0.4) n += (r.Uniform() < 0.5 ? 2 : -1);
                AddTone(b, t0 + k * beat, beat * 2, Midi(n), 0.09,
                        {.shape = Shape::Bell, .attack = 0.01, .decay = 0.6, .release = 0.3}, true);
            }
        }
    }
    // The order matters: the reverb needs the spare room for its tail, folding then brings the
    // tail to the start, and the peak is only known after that sum.
    Reverb(b, 0.35, 1.3);
    FoldLoop(b, length);
    Normalize(b, 0.5);
    return b;
}

Buffer MenuMusic() {
    // C major, 90 beats a minute, 12 bars: 32 s.
    const Chord c{36, {60, 64, 67, 71}}, am{45, {57, 60, 64, 67}}, f{41, {57, 60, 64, 65}},
        g{43, {59, 62, 67, 64}};
    std::vector<Chord> bars;
    for (int i = 0; i < 3; ++i) bars.insert(bars.end(), {c, am, f, g});
    return MusicLoop(90, bars, Shape::Pluck, 0.07, true, 31);
}

Buffer GameMusic() {
    // F major, 80 beats a minute, 10 bars: 30 s. Softer and sparser so it sits under play.
    const Chord f{41, {57, 60, 64, 65}}, em{40, {55, 59, 62, 64}}, dm{38, {57, 60, 62, 65}},
        c{36, {55, 60, 64, 67}}, bb{34, {58, 62, 65, 69}};
    std::vector<Chord> bars = {f, em, dm, c, bb, c, f, dm, bb, c};
    // Without a melody nothing is drawn from the generator, so the seed has no effect on this
    // loop.
    return MusicLoop(80, bars, Shape::Marimba, 0.06, false, 37);
}

// The file name without its extension, and the function that renders it; std::function also takes
// the lambdas that bind a seed.
struct Sound {
    const char* name;
    std::function<Buffer()> make;
};

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path out = argc > 1 ? fs::path(argv[1]) : fs::path("assets/Sounds");
    std::error_code ec;
    // The error code form does not throw. If the folder cannot be made, the files in it fail to
    // open and are reported below.
    fs::create_directories(out, ec);
    const std::vector<Sound> sounds = {
        {"click", Click},
        {"pencil", Pencil},
        {"line_drop", LineDrop},
        {"drop", Drop},
        {"pour", Pour},
        {"smile", Smile},
        {"munch", Munch},
        {"star", Star},
        {"complete", Complete},
        {"coin", Coin},
        {"fail", Fail},
        {"pop", Pop},
        {"balloon_pop", BalloonPop},
        {"fish_excited", FishExcited},
        {"fish_happy", FishHappy},
        {"hiss", Hiss},
        {"ice_crack_1", [] { return IceCrack(101); }},
        {"ice_crack_2", [] { return IceCrack(202); }},
        {"ice_crack_3", [] { return IceCrack(303); }},
        {"fill_tick", FillTick},
        {"reward", Reward},
        {"wheel_tick", WheelTick},
        {"capsule_rattle", CapsuleRattle},
        {"capsule_drop", CapsuleDrop},
        {"music_menu", MenuMusic},
        {"music_game", GameMusic},
    };
    int failed = 0;
    for (const auto& s : sounds) {
        Buffer b = s.make();
        fs::path file = out / (std::string(s.name) + ".wav");
        // A failed file is counted and the rest are still written; the exit code is 1 if any
        // failed.
        if (!WriteWav(file, b)) {
            std::fprintf(stderr, "could not write %s\n", file.c_str());
            ++failed;
            continue;
        }
        std::printf("%-14s %6.2f s\n", s.name, double(b.size()) / kRate);
    }
    return failed ? 1 : 0;
}
