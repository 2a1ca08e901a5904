#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (sanitizers and coverage in every library) and runs
# each for a short while from its seed corpus. FUZZ_SECONDS sets the time per target.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VEVED_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DVEVED_FUZZ=ON -DVEVED_TESTS=OFF -DVEVED_BENCH=OFF >/dev/null
cmake --build "$build" --target level_text_fuzz
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VEVED_LOG_QUIET=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
work=$(mktemp -d)
cp tests/fuzz/corpus/* "$work"/
mkdir -p "$build/fuzz-findings"
"$build/level_text_fuzz" -max_total_time="$seconds" -max_len=4096 -timeout=20 \
  -dict=tests/fuzz/level_text.dict -artifact_prefix="$build/fuzz-findings/" "$work"
rm -rf "$work"
