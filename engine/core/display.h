#pragma once
// The drawing surface: a resizable portrait window, or, headless, SDL's offscreen video driver
// with the software renderer (no display needed, same code path, pixels readable).
#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine::Display {

struct Config {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title = "Veved";
};

bool Open(const Config& config);
void Close();
bool IsOpen();
bool headless();
SDL_Window* window();
SDL_Renderer* renderer();
// Runs the hooks (screenshots read the frame here), then shows the frame.
void Present();
void AddBeforePresentHook(std::function<void()> hook);
// Follows a window resize.
void RefreshSize();

}  // namespace engine::Display
