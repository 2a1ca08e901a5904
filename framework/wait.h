#pragma once
// The game's names for the waits of its routines: `co_await brisvel::Wait::For(1.5f);`.
#include "engine/core/routine.h"

namespace brisvel::Wait {

// Seconds of scaled game time.
inline engine::WaitSpec For(float seconds) { return engine::Wait::For(seconds); }
// Seconds of real time, running on while the game is paused by the time scale.
inline engine::WaitSpec ForRealTime(float seconds) { return engine::Wait::ForRealTime(seconds); }
// After the next physics step.
inline engine::WaitSpec ForFixedUpdate() { return engine::Wait::ForFixedUpdate(); }
// After the frame was drawn.
inline engine::WaitSpec ForEndOfFrame() { return engine::Wait::ForEndOfFrame(); }

}  // namespace brisvel::Wait
