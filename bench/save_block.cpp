// Writing and reading a save block of 2,000 keys (target: under 5 ms each way).
#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "framework/secure_prefs.h"

namespace {

using brisvel::SecurePrefs;

// Stores the same mix on each call, with the value type going by i % 3: 2,000 keys make 667 ints,
// 667 floats and 666 strings. Init comes first, so the writes that follow use this fixed key pair.
void Fill(int keys) {
    SecurePrefs::Init("0123456789abcdefABCDEF0123456789", "fedcba9876543210FEDCBA9876543210");
    for (int i = 0; i < keys; ++i) {
        std::string key = "level_main_" + std::to_string(i) + "_stars";
        if (i % 3 == 0) SecurePrefs::SetInt(key, i);
        else if (i % 3 == 1) SecurePrefs::SetFloat(key, float(i) * 0.37f);
        else SecurePrefs::SetString(key, "a value of about thirty characters");
    }
}

void BM_SerializeSaveBlock(benchmark::State& state) {
    Fill(int(state.range(0)));
    size_t bytes = 0;
    for (auto _ : state) {
        auto block = SecurePrefs::Serialize();
        bytes = block->size();
        benchmark::DoNotOptimize(block);
    }
    state.counters["block_bytes"] = double(bytes);
}
BENCHMARK(BM_SerializeSaveBlock)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_DeserializeSaveBlock(benchmark::State& state) {
    Fill(int(state.range(0)));
    // Built and copied once before the loop, so the timing covers reading alone.
    const auto block = *SecurePrefs::Serialize();
    for (auto _ : state) {
        bool ok = SecurePrefs::Deserialize(block);
        // A refused block marks the run as failed, so a quick rejection can't pass for a fast
        // read.
        if (!ok) state.SkipWithError("block refused");
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_DeserializeSaveBlock)->Arg(2000)->Unit(benchmark::kMillisecond);

// The per-key cost every get and set pays: enciphering the key for the look-up.
void BM_GetInt(benchmark::State& state) {
    // 999 divides by 3, so Fill stores the key looked up below as an int.
    Fill(2000);
    for (auto _ : state) benchmark::DoNotOptimize(SecurePrefs::GetInt("level_main_999_stars"));
}
BENCHMARK(BM_GetInt)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
