#include "engine/render/render_system.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"

namespace engine::RenderSystem {

namespace {
class System final : public engine::System {
public:
    void OnRender() override { DrawFrame(); }
};
System* sys = nullptr;
}  // namespace

void Install() {
    if (sys) return;
    sys = new System();  // lives for the run, like the engine's list of systems
    Engine::AddSystem(sys);
}

bool installed() { return sys != nullptr; }

void DrawFrame() {
    SDL_Renderer* r = Display::renderer();
    if (!r) return;
    std::vector<Camera*> cams;
    for (Camera* c : Camera::All())
        if (c->isActiveAndEnabled()) cams.push_back(c);
    // Targets first, so the screen cameras can show what they drew this frame.
    std::stable_sort(cams.begin(), cams.end(), [](const Camera* a, const Camera* b) {
        bool ta = a->drawsToTarget(), tb = b->drawsToTarget();
        if (ta != tb) return ta;
        return a->depth < b->depth;
    });
    SDL_SetRenderTarget(r, nullptr);
    auto firstScreen =
        std::find_if(cams.begin(), cams.end(), [](Camera* c) { return !c->drawsToTarget(); });
    bool covered = firstScreen != cams.end() && (*firstScreen)->clear &&
                   (*firstScreen)->backgroundColor.a >= 1.f;
    if (!covered) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    }
    for (Camera* c : cams) c->Render();
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    Overlays::DrawAll(r);
    // SDL batches draw calls until the frame is presented; running the batch here keeps a
    // frame's drawing inside its own frame even when nobody presents (tests, benchmarks), where
    // the queue would otherwise grow from frame to frame.
    SDL_RenderFlush(r);
}

}  // namespace engine::RenderSystem
