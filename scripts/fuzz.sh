#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (sanitizers and coverage in every library) and runs
# each for a short while from its seed corpus.
#
# Every tests/fuzz/<name>_fuzz.cc is a target. Its seeds are tests/fuzz/corpus/<name>/, its
# dictionary tests/fuzz/<name>.dict and its extra libFuzzer flags tests/fuzz/<name>.options
# (one line), each when present. FUZZ_SECONDS is the time for the whole run, shared evenly
# (at least 10 s a target); names given as arguments run only those targets.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${VEVED_FUZZ_BUILD_DIR:-build-fuzz}
total=${FUZZ_SECONDS:-120}
# clang 14 cannot assemble coroutines built with coverage and UBSan's function check
# ("Cannot represent a difference across sections"), so that one check is left out.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-omit-frame-pointer"

names=()
if [ $# -gt 0 ]; then
  names=("$@")
else
  for f in tests/fuzz/*_fuzz.cc; do
    n=$(basename "$f" .cc)
    names+=("${n%_fuzz}")
  done
fi
for n in "${names[@]}"; do
  [ -f "tests/fuzz/${n}_fuzz.cc" ] || { echo "fuzz.sh: no target tests/fuzz/${n}_fuzz.cc" >&2; exit 2; }
done
seconds=$(( total / ${#names[@]} ))
[ "$seconds" -ge 10 ] || seconds=10

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DVEVED_FUZZ=ON -DVEVED_TESTS=OFF -DVEVED_BENCH=OFF >/dev/null
targets=()
for n in "${names[@]}"; do targets+=("${n}_fuzz"); done
cmake --build "$build" --target "${targets[@]}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VEVED_LOG_QUIET=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/.ci/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build/fuzz-findings"
for n in "${names[@]}"; do
  # The seeds are copied: what the run finds stays out of the source tree.
  work=$(mktemp -d)
  if [ -d "tests/fuzz/corpus/$n" ]; then cp -r "tests/fuzz/corpus/$n/." "$work"/; fi
  extra=(-max_len=4096 -timeout=20)
  if [ -f "tests/fuzz/$n.options" ]; then read -r -a extra < "tests/fuzz/$n.options"; fi
  if [ -f "tests/fuzz/$n.dict" ]; then extra+=("-dict=tests/fuzz/$n.dict"); fi
  echo "== fuzz $n for ${seconds} s"
  status=0
  "$build/${n}_fuzz" -max_total_time="$seconds" "${extra[@]}" \
    -artifact_prefix="$build/fuzz-findings/${n}-" "$work" || status=$?
  rm -rf "$work"
  [ "$status" -eq 0 ] || { echo "fuzz.sh: $n found a fault (see $build/fuzz-findings/)" >&2; exit "$status"; }
done
