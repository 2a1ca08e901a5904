#pragma once
// Draws one level text headless, as the game registers its templates, and saves the frame as
// PNG, optionally with every collider's outline over it, so one can see that what is drawn is
// what collides. Shared by tools/level_shot.cpp and its test.
#include <SDL.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/composition_root.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/overlay.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "simulation/items/glass.h"
#include "simulation/items/label.h"
#include "simulation/items/pipe.h"
#include "simulation/level_scene.h"

namespace level_shot {

// The game's default window.
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Its own scene: "Game" is the game's, with its whole session.
constexpr const char* kSceneName = "LevelShot";

class ColliderOutlines : public engine::OverlayDrawer {
public:
    int OverlayOrder() const override { return 1000; }
    void DrawOverlay(SDL_Renderer* r) override {
        engine::Camera* cam = engine::Camera::main();
        if (!cam) return;
        const float h = float(cam->pixelHeight());
        const float unit = engine::Physics::unitScale();  // Box2D's units per game unit
        auto px = [&](b2Vec2 w) {
            engine::Vec2 s = cam->WorldToScreenPoint({w.x / unit, w.y / unit});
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

struct Shot {
    bool loaded = false;  // the level text was read
    bool written = false;
    size_t errors = 0;  // error lines logged while reading, building and drawing the level
    size_t pipes = 0;
    size_t glasses = 0;
    engine::Picture picture;  // the frame drawn
    // 0 when the picture was written and nothing went wrong, else 1.
    int ExitCode() const { return loaded && written && errors == 0 ? 0 : 1; }
};

// Draws a level text (read from `name`, for the log) and saves the frame to `out` unless it
// is empty. Opens the headless display when it is not open yet; leaves it open.
inline Shot TakeText(const std::string& text, const std::string& name, const std::string& out,
                     bool outlines) {
    Shot shot;
    shot.loaded = true;
    engine::Log::Clear();
    auto count = [&] {
        shot.errors = engine::Log::Count(engine::LogLevel::Error, "");
        return shot;
    };
    if (!engine::Display::IsOpen() &&
        !engine::Display::Open({.headless = true, .width = kWidth, .height = kHeight})) {
        engine::Log::Error("No headless display to draw on.");
        return count();
    }
    veved::app::RegisterAll();
    veved::LevelController* level = veved::MakeLevelScene(kSceneName);
    level->Deserialize(text, name);
    for (auto* label : engine::FindAll<veved::items::Label>()) label->text = "Label";
    engine::Engine::StepFrames(1);  // items size themselves when they start
    shot.pipes = engine::FindAll<veved::items::Pipe>().size();
    shot.glasses = engine::FindAll<veved::items::Glass>().size();
    ColliderOutlines overlay;
    if (outlines) engine::Overlays::Add(&overlay);
    engine::RenderSystem::DrawFrame();
    if (auto p = engine::Screenshot::Capture()) shot.picture = std::move(*p);
    if (out.empty()) shot.written = !shot.picture.empty();
    else shot.written = engine::Screenshot::SavePng(out);
    if (outlines) engine::Overlays::Remove(&overlay);
    engine::Engine::Reset();
    return count();
}

// The same for the level text at an asset path.
inline Shot Take(const std::string& levelPath, const std::string& out, bool outlines) {
    engine::Log::Clear();
    auto text = engine::Resources::ReadText(levelPath);
    if (!text) {
        engine::Log::Error("No level text \"" + engine::Resources::Printable(levelPath) + "\".");
        Shot shot;
        shot.errors = engine::Log::Count(engine::LogLevel::Error, "");
        return shot;
    }
    return TakeText(*text, levelPath, out, outlines);
}

}  // namespace level_shot
