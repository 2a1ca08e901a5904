/*
 * Owns the one window and its renderer. Open sets SDL's hints and drivers, starts the subsystems,
 * creates window and renderer in that order and passes the drawing size to Screen; Present then
 * runs the hooks and shows the frame until Close drops everything. The window pointer doubles as
 * the open flag, so it must be null whenever Open has failed.
 */
#include "engine/core/display.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/screen.h"

namespace engine::Display {

namespace {
SDL_Window* win = nullptr;
SDL_Renderer* ren = nullptr;
bool isHeadless = false;
std::vector<std::function<void()>> hooks;
}  // namespace

bool Open(const Config& config) {
    // A second Open succeeds without looking at its config: the first window stays as it is.
    if (win) return true;
    isHeadless = config.headless;
    if (isHeadless) {
        // Drivers and hints must be in place before SDL_InitSubSystem and the renderer's creation,
        // which read them.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // A software renderer drawing to a window must not go through a GL-backed framebuffer:
    // that costs a whole extra frame copy at every present.
    if (const char* drv = std::getenv("SDL_RENDER_DRIVER"); drv && std::string(drv) == "software")
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // With no display there may be no sound device either, so the silent driver is used. A driver
    // already named in the environment is kept.
    if (!std::getenv("SDL_AUDIODRIVER") && (isHeadless || !std::getenv("DISPLAY")))
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::Error(std::string("Could not start video: ") + SDL_GetError());
        return false;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | (isHeadless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    win = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                           config.width, config.height, flags);
    if (!win) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        return false;
    }
    if (isHeadless) {
        ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    } else {
        ren = SDL_CreateRenderer(
            win, -1,
            SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
        if (!ren) {
            // No accelerated renderer: draw straight into the window's surface.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (!ren) {
        Log::Error(std::string("Could not create a renderer: ") + SDL_GetError());
        // The window goes too, so IsOpen stays false and a later Open can try again.
        SDL_DestroyWindow(win);
        win = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
    RefreshSize();
    return true;
}

void Close() {
    hooks.clear();
    // The renderer goes first because it draws into the window.
    if (ren) SDL_DestroyRenderer(ren);
    if (win) SDL_DestroyWindow(win);
    ren = nullptr;
    win = nullptr;
}

bool IsOpen() { return win != nullptr; }
bool headless() { return isHeadless; }
SDL_Window* window() { return win; }
SDL_Renderer* renderer() { return ren; }

void Present() {
    if (!ren) return;
    // The copy lets a hook add another while the loop runs; the new one is first called at the
    // next Present.
    auto copy = hooks;
    for (auto& h : copy) h();
    SDL_RenderPresent(ren);
}

void AddBeforePresentHook(std::function<void()> hook) { hooks.push_back(std::move(hook)); }

void RefreshSize() {
    if (!ren) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(ren, &w, &h);
    Screen::SetSize(w, h);
}

}  // namespace engine::Display
