#pragma once
// The frame on the screen as a picture. Read it after drawing and before the frame is shown
// (a before-present hook of engine::Display, or a routine waiting for the end of the frame).
#include <optional>
#include <string>

#include "engine/render/picture.h"

namespace engine::Screenshot {

std::optional<Picture> Capture();
bool SavePng(const std::string& path);

// For a run that should leave a picture of its last frame: keeps a copy of every frame as it
// is shown, and WriteKept writes the newest one.
void KeepFrames();
bool WriteKept(const std::string& path);

}  // namespace engine::Screenshot
