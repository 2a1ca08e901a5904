// Draws a level text headless and saves the frame as PNG, optionally with every collider's
// outline drawn over it, so one can see that what is drawn is what collides.
//   level_shot [--level Levels/Test/AllKinds] [--out /tmp/level.png] [--colliders]
#include <SDL.h>
#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "simulation/item_templates.h"
#include "simulation/label.h"
#include "simulation/level_scene.h"

namespace {

class ColliderOutlines : public engine::OverlayDrawer {
public:
    int OverlayOrder() const override { return 1000; }
    void DrawOverlay(SDL_Renderer* r) override {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        const float h = float(cam->pixelHeight());
        auto px = [&](b2Vec2 w) {
            engine::Vec2 s = cam->WorldToScreenPoint({w.x, w.y});
            return SDL_FPoint{s.x, h - s.y};
        };
        for (auto* c : engine::FindAll<engine::Collider>()) {
            SDL_SetRenderDrawColor(r, c->isTrigger() ? 255 : 230, c->isTrigger() ? 140 : 0,
                                   c->isTrigger() ? 0 : 200, 255);
            for (b2Fixture* f : c->fixtures()) {
                const b2Transform& t = f->GetBody()->GetTransform();
                std::vector<SDL_FPoint> pts;
                if (f->GetType() == b2Shape::e_polygon) {
                    auto* p = static_cast<b2PolygonShape*>(f->GetShape());
                    for (int i = 0; i <= p->m_count; ++i)
                        pts.push_back(px(b2Mul(t, p->m_vertices[i % p->m_count])));
                } else if (f->GetType() == b2Shape::e_circle) {
                    auto* s = static_cast<b2CircleShape*>(f->GetShape());
                    b2Vec2 centre = b2Mul(t, s->m_p);
                    for (int i = 0; i <= 32; ++i) {
                        float a = float(i) / 32 * 2 * float(M_PI);
                        pts.push_back(px(centre + s->m_radius * b2Vec2(std::cos(a), std::sin(a))));
                    }
                }
                if (pts.size() > 1) SDL_RenderDrawLinesF(r, pts.data(), int(pts.size()));
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::string levelPath = "Levels/Test/AllKinds", out = "/tmp/level.png";
    bool outlines = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--level" && i + 1 < argc) levelPath = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--colliders") outlines = true;
        else {
            std::fprintf(stderr, "usage: level_shot [--level PATH] [--out FILE.png] [--colliders]\n");
            return 2;
        }
    }
    auto text = engine::Resources::ReadText(levelPath);
    if (!text) {
        std::fprintf(stderr, "no level text %s\n", levelPath.c_str());
        return 1;
    }
    if (!engine::Display::Open({.headless = true, .width = 540, .height = 960})) return 1;
    veved::RegisterItemTemplates();
    veved::LevelController* level = veved::MakeLevelScene();
    level->Deserialize(*text, levelPath);
    for (auto* label : engine::FindAll<veved::items::Label>()) label->text = "Label";
    engine::Engine::StepFrames(1);  // items size themselves when they start
    ColliderOutlines overlay;
    if (outlines) engine::Overlays::Add(&overlay);
    engine::RenderSystem::DrawFrame();
    bool ok = engine::Screenshot::SavePng(out);
    if (outlines) engine::Overlays::Remove(&overlay);
    engine::Engine::Reset();
    engine::Display::Close();
    std::printf("%s %s\n", ok ? "wrote" : "could not write", out.c_str());
    return ok ? 0 : 1;
}
