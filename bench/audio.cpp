// Costs of the sound path: resampling for pitch (paid once per clip and pitch, then cached) and
// starting a one-shot on the effects source, as the pipes do four times a second each.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/resample.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace {

void BM_ResamplePitchOneSecondStereo(benchmark::State& state) {
    std::vector<int16_t> samples(44100 * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i * 37) % 20000 - 10000);
    for (auto _ : state) {
        auto out = engine::ResamplePitch(samples.data(), 44100, 2, 1.13f);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_ResamplePitchOneSecondStereo)->Unit(benchmark::kMicrosecond);

void BM_PlayOneShotPitched(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Engine::Reset();
    engine::SceneManager::Register("Bench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Bench");
    auto* source = engine::GameObject::Create("s")->AddComponent<engine::AudioSource>();
    auto clip = engine::Audio::LoadClip("pour");
    if (!engine::Audio::EnsureOpen() || !clip) {
        state.SkipWithError("no audio");
        return;
    }
    int i = 0;
    for (auto _ : state) {
        source->SetPitch(0.8f + 0.01f * (i++ % 41));  // the pipes' range, all cached after 41
        source->PlayOneShot(clip);
        if (i % 32 == 0) source->OnDisable();  // keep channels free, as sounds end in play
    }
    engine::Engine::Reset();
}
BENCHMARK(BM_PlayOneShotPitched)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
