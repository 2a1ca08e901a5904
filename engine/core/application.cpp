/*
 * Runs the program's main loop: a pass empties SDL's event queue, turns window events into resize,
 * focus and pause calls, hands the events on to input, then runs one engine frame and presents it.
 * The quit flag and frame rate are shared with the small functions around the loop, so code inside
 * a frame can end the loop or change its pace. A quit lets the current pass finish, frame
 * included. A quit asked for before Run is lost, because Run clears the flag.
 */
#include "engine/core/application.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"

namespace engine::Application {

namespace {
bool quit = false;
int frameRate = 60;
}  // namespace

void Quit() { quit = true; }
bool quitRequested() { return quit; }
void SetTargetFrameRate(int fps) { frameRate = fps > 0 ? fps : 60; }
int targetFrameRate() { return frameRate; }

int Run(const Options& options) {
    if (!Display::IsOpen() && !Display::Open(options.display)) return 1;
    // Read after Open, which is what sets it.
    const bool headless = Display::headless();
    const Uint64 freq = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    long long frames = 0;
    quit = false;
    // A restore that follows no minimize (un-maximizing) is no resume.
    bool paused = false;
    // Passes on changes only, so a background event that follows a minimize does not run the pause
    // hooks a second time.
    auto pause = [&paused](bool on) {
        if (on == paused) return;
        paused = on;
        Engine::SetPaused(on);
    };
    while (!quit && (options.frames < 0 || frames < options.frames)) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit = true;
            if (e.type == SDL_WINDOWEVENT) {
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        Display::RefreshSize();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        Engine::SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        Engine::SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        pause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        pause(false);
                        break;
                    default:
                        break;
                }
            }
            if (e.type == SDL_APP_WILLENTERBACKGROUND) pause(true);
            if (e.type == SDL_APP_DIDENTERFOREGROUND) pause(false);
            Input::HandleSdlEvent(e, Screen::height());
        }
        // Headless frames advance by a constant step, so the result does not depend on the
        // machine's speed.
        double dt = Time::kFixedDeltaTime;
        if (!headless) {
            Uint64 now = SDL_GetPerformanceCounter();
            dt = double(now - last) / double(freq);
            last = now;
        }
        Engine::RunFrame(dt);
        Display::Present();
        ++frames;
        if (!headless) {
            // Vsync usually paces us; this keeps a software renderer near 60 too.
            double spent = double(SDL_GetPerformanceCounter() - last) / double(freq);
            // The time spent counts from the frame's start, drawing and present included. At 60
            // frames a second, 10 ms of work leaves about 6.7 ms, cut to a 6 ms delay; a remainder
            // of 2 ms or less is not slept.
            double wait = 1.0 / frameRate - spent;
            if (wait > 0.002) SDL_Delay(Uint32(wait * 1000.0));
        }
    }
    Engine::SetPaused(true);
    return 0;
}

}  // namespace engine::Application
