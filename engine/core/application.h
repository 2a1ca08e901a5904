#pragma once
// The one application loop, windowed or headless: poll the window's events into input, run a
// frame, show it, keep to 60 frames a second (headless runs as fast as it can, at 1/60 s steps).
#include "engine/core/display.h"

namespace engine::Application {

struct Options {
    Display::Config display;
    long long frames = -1;  // stop after this many frames; -1 runs until quit
};

// Opens the display and runs; the scenes to show must be loaded by then or by the first frame.
int Run(const Options& options);
void Quit();
bool quitRequested();
// The frames a second the windowed loop keeps to (vsync may pace it too); 60 unless set.
void SetTargetFrameRate(int fps);
int targetFrameRate();

}  // namespace engine::Application
