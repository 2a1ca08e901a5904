#!/usr/bin/env bash
# Builds everything and runs every test, headless.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
build=${VEVED_BUILD_DIR:-build}
cmake -S . -B "$build" -G Ninja ${VEVED_CMAKE_ARGS:-} >/dev/null
cmake --build "$build"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
# The program itself, headless, with a throwaway data folder.
data=$(mktemp -d)
"$build/veved" --headless --frames 120 --data-dir "$data"
rm -rf "$data"
