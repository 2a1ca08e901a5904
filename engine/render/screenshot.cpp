/*
 * Reads the window's pixels back into a Picture, either at once or through a before-present hook
 * that overwrites a single kept copy, which can later be written out.
 */
#include "engine/render/screenshot.h"

#include <SDL.h>

#include "engine/core/display.h"
#include "engine/core/log.h"

namespace engine::Screenshot {

namespace {
bool keeping = false;
std::optional<Picture> kept;
}  // namespace

std::optional<Picture> Capture() {
    SDL_Renderer* r = Display::renderer();
    if (!r) return std::nullopt;
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    // With no target bound, the size and pixels read are the window's, not those of a texture
    // being drawn into.
    SDL_SetRenderTarget(r, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    Picture p = Picture::ReadFrom(r, w, h);
    SDL_SetRenderTarget(r, previous);
    if (p.empty()) return std::nullopt;
    return p;
}

bool SavePng(const std::string& path) {
    auto p = Capture();
    if (!p || !p->SavePng(path)) {
        Log::Error("Could not write the screenshot " + path);
        return false;
    }
    return true;
}

void KeepFrames() {
    // A second hook would read the same frame back twice.
    if (keeping) return;
    keeping = true;
    Display::AddBeforePresentHook([] { kept = Capture(); });
}

bool WriteKept(const std::string& path) {
    if (!kept || !kept->SavePng(path)) {
        Log::Error("Could not write the screenshot " + path);
        return false;
    }
    return true;
}

}  // namespace engine::Screenshot
