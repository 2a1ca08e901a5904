#pragma once
// Drives the interface as a player's finger does, for screen tests: finds an object by the
// tail of its path ("PanelGame/ButtonHome" is an object "ButtonHome" under one "PanelGame",
// in any loaded scene) and taps the middle of its rectangle on screen. What covers it (the
// fade, a popup, the input blocker) takes the tap, as it would from a player.
#include <string>

#include "engine/core/math.h"

namespace engine {
class GameObject;
}

namespace harness {

// The first active object whose path ends with `path`, or none.
engine::GameObject* FindPath(const std::string& path);
// The middle of the object's rectangle in screen pixels (pointer space).
engine::Vec2 ScreenCentre(const engine::GameObject* obj);
// Down, a frame, up, a frame. False (with the reason on stderr) when nothing active matches
// the path or it has no rectangle: a tap into nothing is a fault in the test.
bool TapPath(const std::string& path);

}  // namespace harness
