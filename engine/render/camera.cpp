/*
 * Keeps a list of living cameras and turns each one's view into a picture: it maps world units to
 * pixels, picks and sorts the renderers the camera sees, and draws them onto the screen or into a
 * target. Render hands over to an enabled CameraPass if there is one; otherwise it binds the
 * destination, collects the list, clears and draws in order, then restores the previous target.
 * What the first renderer covered opaquely is carried from one frame to the next to save clearing.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/display.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/render/render_system.h"
#include "engine/render/render_util.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a camera constructed during static
// initialization still finds the list ready.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> r;
    return r;
}
uint64_t nextSeq = 1;
}  // namespace

Camera::Camera() : seq_(nextSeq++) { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }
const std::vector<Camera*>& Camera::All() { return Registry(); }

void Camera::OnEnable() { RenderSystem::Install(); }

// An enabled pass counts as a target even while `target` is null, which keeps main() from falling
// back to such a camera.
bool Camera::drawsToTarget() const {
    if (target) return true;
    auto* pass = gameObject() ? gameObject()->GetComponent<CameraPass>() : nullptr;
    return pass && pass->isActiveAndEnabled();
}

int Camera::pixelWidth() const { return target ? target->width() : Screen::width(); }
int Camera::pixelHeight() const { return target ? target->height() : Screen::height(); }
float Camera::aspect() const {
    return pixelHeight() > 0 ? float(pixelWidth()) / float(pixelHeight()) : 1.f;
}

DrawContext Camera::Context(SDL_Renderer* renderer) const {
    DrawContext ctx;
    ctx.renderer = renderer;
    ctx.camera = this;
    ctx.center = gameObject() ? gameObject()->position() : Vec2{};
    ctx.width = pixelWidth();
    ctx.height = pixelHeight();
    // Pixels per world unit: a height of 600 with size 5 gives 600 / 10 = 60. A zero, tiny or
    // negative size falls back to 1, so the conversions below don't divide by it.
    ctx.ppu = orthographicSize > 1e-6f ? float(ctx.height) / (2.f * orthographicSize) : 1.f;
    return ctx;
}

// With an 800x600 view centred on the origin at 60 pixels a unit, screen (700, 300) becomes world
// (5, 0).
Vec2 Camera::ScreenToWorldPoint(Vec2 s) const {
    DrawContext c = Context(nullptr);
    return {c.center.x + (s.x - c.width * 0.5f) / c.ppu,
            c.center.y + (s.y - c.height * 0.5f) / c.ppu};
}

Vec2 Camera::WorldToScreenPoint(Vec2 w) const {
    DrawContext c = Context(nullptr);
    return {(w.x - c.center.x) * c.ppu + c.width * 0.5f,
            (w.y - c.center.y) * c.ppu + c.height * 0.5f};
}

void Camera::CollectVisible(std::vector<Renderer*>& out) const {
    out.clear();
    for (Renderer* r : Renderer::All()) {
        GameObject* o = r->gameObject();
        if (o && Sees(o->layer) && r->isActiveAndEnabled()) out.push_back(r);
    }
    // The sort is stable, so renderers equal in layer and order keep their order in
    // Renderer::All() and don't swap from frame to frame.
    std::stable_sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) {
        int la = a->sortingLayerIndex(), lb = b->sortingLayerIndex();
        if (la != lb) return la < lb;
        return a->sortingOrder < b->sortingOrder;
    });
}

void Camera::Render() {
    SDL_Renderer* r = Display::renderer();
    if (!r || !gameObject()) return;
    if (auto* pass = gameObject()->GetComponent<CameraPass>(); pass && pass->isActiveAndEnabled()) {
        pass->RenderCamera(*this, r);
        return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    if (target) {
        SDL_Texture* t = target->texture();
        // Nothing has been bound yet, so returning here needs no restore.
        if (!t || target->access() != RenderTarget::Access::Target) return;
        if (SDL_SetRenderTarget(r, t) != 0) {
            Log::Error(std::string("Could not draw into a render target: ") + SDL_GetError());
            return;
        }
        // Reset only once the bind has succeeded; a failed one leaves the target's records as they
        // were.
        target->occupied.clear();
        target->solid.clear();
        target->blank = false;
    } else if (previous) {
        SDL_SetRenderTarget(r, nullptr);
    }
    std::vector<Renderer*> list;
    CollectVisible(list);
    DrawContext ctx = Context(r);
    size_t drawn = 0;
    if (clear) drawn = ClearAndDrawFirst(r, ctx, list);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Starts at 1 when the clearing step has already drawn the first renderer, else at 0.
    for (size_t i = drawn; i < list.size(); ++i) list[i]->Draw(ctx);
    SDL_SetRenderTarget(r, previous);
}

size_t Camera::ClearAndDrawFirst(SDL_Renderer* r, DrawContext& ctx,
                                 const std::vector<Renderer*>& list) {
    SDL_Color c = render_util::ToSdl(backgroundColor);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    Renderer* first = list.empty() ? nullptr : list.front();
    const SDL_Rect view{0, 0, ctx.width, ctx.height};
    // A background copied opaque over most of the view (the level's picture) hides the clear
    // there, and clearing a whole software screen costs as much as copying that picture. What
    // it covered last frame is left uncleared; should it now cover less, the view is cleared
    // whole and the picture drawn again.
    const bool trust = first && first == coverFirst_ && coverFirstSeq_ == first->creationIndex() &&
                       coverView_.w == view.w && coverView_.h == view.h && !SDL_RectEmpty(&cover_);
    if (trust) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        const SDL_Rect& k = cover_;
        // Top, bottom, left and right of the cover. For an 800x600 view and cover {0, 50, 800,
        // 500}, the first two are 800x50 and the sides are empty and skipped.
        const SDL_Rect strips[4] = {{0, 0, view.w, k.y},
                                    {0, k.y + k.h, view.w, view.h - k.y - k.h},
                                    {0, k.y, k.x, k.h},
                                    {k.x + k.w, k.y, view.w - k.x - k.w, k.h}};
        for (const SDL_Rect& s : strips)
            if (!SDL_RectEmpty(&s)) SDL_RenderFillRect(r, &s);
    } else {
        SDL_RenderClear(r);
    }
    coverFirst_ = first;
    coverFirstSeq_ = first ? first->creationIndex() : 0;
    coverView_ = view;
    if (!first) {
        cover_ = {};
        return 0;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_Rect covered{};
    ctx.opaqueCover = &covered;
    first->Draw(ctx);
    if (trust) {
        SDL_Rect both{};
        // The old cover must lie wholly inside the new one; otherwise uncleared pixels would show
        // through.
        if (!SDL_IntersectRect(&covered, &cover_, &both) || !SDL_RectEquals(&both, &cover_)) {
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);  // the draw may have set its own
            SDL_RenderClear(r);
            covered = {};
            SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            first->Draw(ctx);
        }
    }
    // `covered` is a local and the caller goes on using ctx, so the pointer must not outlive this
    // call.
    ctx.opaqueCover = nullptr;
    // An empty cover makes the next frame clear the whole view.
    cover_ = covered;
    return 1;
}

Camera* Camera::main() {
    Camera* firstScreen = nullptr;
    for (Camera* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject()->CompareTag("MainCamera")) return c;
        // The search goes on after a fallback is found, since a tagged camera later in the list
        // still wins.
        if (!firstScreen && !c->drawsToTarget()) firstScreen = c;
    }
    return firstScreen;
}

}  // namespace engine
