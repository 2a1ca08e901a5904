#pragma once
// Pointer input (the mouse or one finger) and the back key (Escape or Backspace). Positions are
// in window pixels with the origin at the bottom left, y up. Events are queued and applied at
// the start of the next frame; a press and a release queued for one frame are split over two,
// so a quick tap is still seen as held for a frame. Tests inject events the same way.
#include "engine/core/math.h"

union SDL_Event;

namespace engine::Input {

bool GetPointerDown();  // pressed this frame
bool GetPointer();      // held
bool GetPointerUp();    // released this frame
Vec2 pointerPosition();
bool GetBackDown();
bool GetBackUp();
bool GetKeyDown(int sdlKeycode);
// The frame's pointer events are for this consumer only (the UI took the touch).
void ConsumePointer();
bool pointerConsumed();

void InjectPointerDown(Vec2 pixels);
void InjectPointerMove(Vec2 pixels);
void InjectPointerUp(Vec2 pixels);
void InjectBack();
void InjectKey(int sdlKeycode);

// Window loop: translates SDL events (pixel y flipped with the window height).
void HandleSdlEvent(const SDL_Event& event, int windowHeight);

void BeginFrame();
void Reset();

}  // namespace engine::Input
