#pragma once
// A fresh run of the game inside one process, for tests, benchmarks and tools: the game
// registered once, every subsystem's run-wide state cleared, an empty store opened with the
// configured keys. The display is the caller's: open one (headless) first to see pixels.
#include <cstdint>
#include <string>

namespace harness {

void FreshRun();

// After FreshRun (and whatever the caller stored since, which is what the game starts with):
// the game as the player finds it, "Main" loaded and "Game" playing the level of that class,
// the fade over. False when that level did not come up within maxFrames.
bool StartGame(const std::string& levelClass, int64_t level, int maxFrames = 180);

}  // namespace harness
