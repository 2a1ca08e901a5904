#pragma once
// The sound device over SDL2_mixer. It opens on first use; when it cannot (no sound card) the
// game goes on silently: sources keep their clips, volumes and mutes, and playing does nothing.
// Without a display the dummy driver is used, so headless runs behave like windowed ones.
#include <string>

#include "engine/audio/audio_clip.h"

namespace engine::Audio {

// Opens the device if it is not open yet; true when sound can play. Tries once per run.
bool EnsureOpen();
bool IsOpen();
// false keeps audio closed (and closes it): every call becomes a no-op that keeps its state.
void SetEnabled(bool enabled);
bool enabled();
void Close();

// "Sounds/" + name, as given or with ".wav" or ".ogg" appended; the same name gives the same
// clip. None (with a warning) when no such file exists.
AudioClipPtr LoadClip(const std::string& name);

}  // namespace engine::Audio
