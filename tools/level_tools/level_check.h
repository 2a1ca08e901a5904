#pragma once
// Plays shipped main levels headless through the real game (the scenes "Main" and "Game", the
// main mode, the drawing controller) as a player would: a level must be lost to a single tap in
// an empty spot (the water is released with nothing to guide it) and won, with three stars, by
// drawing its first hint line as the stroke. Shared by tools/level_checker.cpp and its test.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/app_controller.h"
#include "app/composition_root.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "harness/fresh_run.h"
#include "menus/panel_fade.h"
#include "modes/views/main_flow_view.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/drawing/hint.h"
#include "simulation/game_controller.h"
#include "simulation/game_scene.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/level_controller.h"

namespace level_check {

using engine::Vec2;

// 540 x 960: the game's default window, the same portrait shape as the level's world.
constexpr int kScreenWidth = 540;
constexpr int kScreenHeight = 960;
// How the hint line's physics boxes are laid out: as drawn (one box per segment), with straight
// runs merged, or both in turn, so a level wins with some margin against small differences.
enum class Merge { Off, On, Both };

// A play that has not ended after this much game time counts as undecided.
constexpr int kMaxFrames = 60 * 60;
// Stroke points one frame apart; the drawing controller makes one segment per frame.
constexpr float kStrokeStep = 0.25f;

enum class Outcome { Won, Lost, Undecided, NotLoaded };

inline const char* Name(Outcome o) {
    switch (o) {
        case Outcome::Won:
            return "won";
        case Outcome::Lost:
            return "lost";
        case Outcome::Undecided:
            return "undecided";
        case Outcome::NotLoaded:
            return "not loaded";
    }
    return "?";
}

struct Play {
    Outcome outcome = Outcome::NotLoaded;
    int frames = 0;  // from the end of the stroke to the outcome
    int stars = 0;   // of a won play
    float inkUsed = 0;
    float inkBudget = 0;
    std::string refusedBy;   // what part of the stroke crossed, "" when none
    Vec2 tap{};              // where the tap went, for the tap play
    size_t errors = 0;       // error lines logged from the launch to the outcome
    std::string firstError;  // the first of them
};

struct LevelReport {
    int64_t level = 0;
    std::string name;
    Play tap;
    Play hint;        // the first (or only) hint play
    Play hintMerged;  // the second hint play under Merge::Both, merging on
    Merge merge = Merge::Both;
    std::string problem;  // empty when the level passes
    bool ok() const { return problem.empty(); }
};

// What the game registers once per run, and a display when pictures are wanted. Without a
// display nothing is drawn, which is what makes the check fast.
inline void Prepare(bool withDisplay) {
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (withDisplay && !engine::Display::IsOpen()) {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::Display::Open({.headless = true, .width = kScreenWidth, .height = kScreenHeight});
    }
    if (!engine::Display::IsOpen()) engine::Screen::SetSize(kScreenWidth, kScreenHeight);
    veved::app::RegisterAll();
}

// A fresh run of the game up to the moment the player can draw on main level n.
inline bool Launch(int64_t level) {
    harness::FreshRun();
    return harness::StartGame("main", level);
}

inline Vec2 ToScreen(Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }

// The hint's points in the world, one stroke step apart.
inline std::vector<Vec2> HintStroke(const veved::items::Metadata::Hint& h) {
    std::vector<Vec2> corners, out;
    for (Vec2 p : h.points)
        corners.push_back(Vec2{h.position.x, h.position.y} + p.Rotated(h.rotation));
    if (corners.empty()) return out;
    out.push_back(corners.front());
    for (size_t i = 1; i < corners.size(); ++i) {
        const float d = Vec2::Distance(corners[i - 1], corners[i]);
        const int n = std::max(1, int(std::ceil(d / kStrokeStep)));
        for (int k = 1; k <= n; ++k)
            out.push_back(Vec2::Lerp(corners[i - 1], corners[i], float(k) / float(n)));
    }
    return out;
}

// Down at the first point, one frame per further point, up at the last. Gives what refused a
// segment on the way (the stroke crossed it), or "" when every segment was taken.
inline std::string Stroke(const std::vector<Vec2>& points) {
    std::string refusedBy;
    auto step = [&] {
        engine::Engine::StepFrames(1);
        auto* dc = veved::DrawController::Instance();
        auto* bad = dc ? dc->invalidLineRenderer.Get() : nullptr;
        if (!bad || bad->positionCount() < 2 || !refusedBy.empty()) return;
        const Vec2 a = bad->GetPosition(0), b = bad->GetPosition(1);
        refusedBy = "something";
        if (Vec2::Distance(a, b) < 1e-5f) return;
        std::array<engine::RaycastHit, veved::DrawController::kMaxRaycastHits> hits{};
        const int n = engine::Physics::Raycast(a, (b - a).Normalized(), Vec2::Distance(a, b), hits,
                                               engine::QueryFilter{dc->addLineMask, true});
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = hits[size_t(i)].gameObject();
            if (!go || go->CompareTag(veved::Hint::kTag)) continue;
            char where[64];
            std::snprintf(where, sizeof where, " at (%.2f, %.2f)", hits[size_t(i)].point.x,
                          hits[size_t(i)].point.y);
            refusedBy = go->name + where;
            break;
        }
    };
    engine::Input::InjectPointerDown(ToScreen(points.front()));
    step();
    for (size_t i = 1; i < points.size(); ++i) {
        engine::Input::InjectPointerMove(ToScreen(points[i]));
        step();
    }
    engine::Input::InjectPointerUp(ToScreen(points.back()));
    step();
    return refusedBy;
}

// The emptiest spot of the view: the point of a grid farthest from every collider and hint
// point, kept out of the space under the pipes where the water first falls and away from the
// screen's buttons at the top.
inline Vec2 EmptySpot() {
    std::vector<Vec2> avoid;
    if (auto* meta = veved::LevelController::Instance()->Metadata())
        for (const auto& h : meta->data.hints)
            for (Vec2 p : HintStroke(h)) avoid.push_back(p);
    std::vector<Vec2> pipes;
    for (auto* pipe : engine::FindAll<veved::items::Pipe>())
        pipes.push_back(pipe->gameObject()->position());

    engine::QueryFilter filter;
    filter.layers = engine::LayerMask::Everything();
    filter.includeTriggers = false;
    std::array<engine::Collider*, 1> hit{};
    auto clearance = [&](Vec2 p) {
        float r = 0;
        for (float tryR : {0.4f, 0.6f, 0.8f, 1.0f, 1.3f, 1.6f, 2.0f}) {
            if (engine::Physics::OverlapCircle(p, tryR, hit, filter) > 0) break;
            r = tryR;
        }
        for (Vec2 a : avoid) r = std::min(r, Vec2::Distance(a, p) - 0.3f);
        return r;
    };
    Vec2 best{0, 0};
    float bestR = -1;
    for (float y = -6.5f; y <= 6.5f; y += 0.25f)
        for (float x = -4.25f; x <= 4.25f; x += 0.25f) {
            Vec2 p{x, y};
            bool underPipe = false;
            for (Vec2 m : pipes) underPipe |= y < m.y + 0.5f && std::abs(x - m.x) < 1.5f;
            if (underPipe) continue;
            const float r = clearance(p);
            if (r > bestR) bestR = r, best = p;
        }
    return best;
}

// Runs the level on until it is won, lost or the time is up.
inline Play PlayOut(Play play, const std::function<void(int frame)>& eachFrame = nullptr) {
    auto* game = veved::GameController::Instance();
    auto* level = veved::LevelController::Instance();
    if (!game || !level || !level->IsSimulated()) {
        play.outcome = Outcome::Undecided;
        return play;
    }
    int f = 0;
    for (; f < kMaxFrames && !game->IsCompleted() && !game->IsRetrying(); ++f) {
        engine::Engine::StepFrames(1);
        if (eachFrame) eachFrame(f);
    }
    play.frames = f;
    play.outcome = game->IsCompleted()  ? Outcome::Won
                   : game->IsRetrying() ? Outcome::Lost
                                        : Outcome::Undecided;
    auto* dc = veved::DrawController::Instance();
    play.inkUsed = dc ? dc->InkUsed() : 0;
    auto* meta = level->Metadata();
    play.inkBudget = meta ? meta->data.ink : 0;
    if (play.outcome == Outcome::Won && level->Flow())
        play.stars = level->Flow()->GetStarReceived();
    return play;
}

// Notes the error lines of the run so far (Launch clears the log): a shipped level must build
// and play without any.
inline Play WithErrors(Play play) {
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error && play.errors++ == 0)
            play.firstError = line.text;
    return play;
}

// Pictures of a play for whoever designs levels: before the stroke, then every second.
struct Pictures {
    std::string dir;  // empty: none
    std::string Path(int64_t level, const char* run, const std::string& when) const {
        return dir + "/level_" + std::to_string(level) + "_" + run + "_" + when + ".png";
    }
};

inline Play PlayTap(int64_t level, const Pictures& pics = {}) {
    Play play;
    if (!Launch(level)) return WithErrors(play);
    play.tap = EmptySpot();
    if (!pics.dir.empty()) {
        engine::Engine::StepFrames(1);
        engine::Screenshot::SavePng(pics.Path(level, "tap", "start"));
    }
    Stroke({play.tap});
    return WithErrors(PlayOut(play, [&](int f) {
        if (!pics.dir.empty() && f % 60 == 59)
            engine::Screenshot::SavePng(pics.Path(level, "tap", std::to_string(f / 60 + 1)));
    }));
}

inline Play PlayHint(int64_t level, const Pictures& pics = {}, std::optional<bool> merge = {}) {
    Play play;
    if (!Launch(level)) return WithErrors(play);
    if (merge)
        if (auto* dc = veved::DrawController::Instance()) dc->mergeStraightRuns = *merge;
    auto* meta = veved::LevelController::Instance()->Metadata();
    if (!meta || meta->data.hints.empty()) {
        play.outcome = Outcome::Undecided;
        return WithErrors(play);
    }
    const char* run = !merge ? "hint" : *merge ? "hint_merged" : "hint_unmerged";
    auto points = HintStroke(meta->data.hints.front());
    if (points.empty()) {
        play.outcome = Outcome::Undecided;
        return WithErrors(play);
    }
    if (!pics.dir.empty()) {
        engine::Engine::StepFrames(1);
        engine::Screenshot::SavePng(pics.Path(level, run, "start"));
    }
    play.refusedBy = Stroke(points);
    return WithErrors(PlayOut(play, [&](int f) {
        if (!pics.dir.empty() && f % 60 == 59)
            engine::Screenshot::SavePng(pics.Path(level, run, std::to_string(f / 60 + 1)));
    }));
}

// The main level list the game plays, after its boss and challenge levels are taken out.
inline std::vector<std::string> MainLevelNames() {
    if (!Launch(1)) return {};
    auto* app = veved::AppController::Instance();
    return app ? app->mainLevelList.levelNames : std::vector<std::string>{};
}

// What is wrong with a hint play, "" when nothing; `how` names the variant when there are two.
inline std::string HintProblem(const Play& p, const std::string& how) {
    if (p.outcome == Outcome::NotLoaded) return "the level did not load";
    if (!p.refusedBy.empty()) return "the hint crosses an obstacle: " + p.refusedBy;
    if (p.outcome != Outcome::Won)
        return std::string("the first hint did not win") + how + " (" + Name(p.outcome) + ")";
    if (p.stars != 3)
        return "the first hint earns " + std::to_string(p.stars) + " stars" + how + ", not 3";
    return "";
}

inline LevelReport Check(int64_t level, const std::string& name, const Pictures& pics = {},
                         Merge merge = Merge::Both) {
    LevelReport r;
    r.level = level;
    r.name = name;
    r.merge = merge;
    r.tap = PlayTap(level, pics);
    r.hint = PlayHint(level, pics, merge == Merge::On);
    std::string hintProblem = HintProblem(r.hint, merge == Merge::Both ? " unmerged" : "");
    if (merge == Merge::Both) {
        r.hintMerged = PlayHint(level, pics, true);
        if (hintProblem.empty()) hintProblem = HintProblem(r.hintMerged, " merged");
    }
    const Play* logged = nullptr;
    for (const Play* p : {&r.tap, &r.hint, &r.hintMerged})
        if (!logged && p->errors) logged = p;
    if (r.tap.outcome == Outcome::NotLoaded) r.problem = "the level did not load";
    else if (logged)
        r.problem = "the level logged " + std::to_string(logged->errors) + " error line" +
                    (logged->errors == 1 ? "" : "s") + ", the first: " + logged->firstError;
    else if (!hintProblem.empty()) r.problem = hintProblem;
    else if (r.tap.outcome != Outcome::Lost)
        r.problem = std::string("a tap did not lose (") + Name(r.tap.outcome) + ")";
    engine::Engine::Reset();
    return r;
}

inline std::string Line(const LevelReport& r) {
    char merged[64] = "";
    if (r.merge == Merge::Both)
        std::snprintf(merged, sizeof merged, "  merged: %-9s %d stars  %4d frames",
                      Name(r.hintMerged.outcome), r.hintMerged.stars, r.hintMerged.frames);
    char buf[384];
    std::snprintf(buf, sizeof buf,
                  "%-4s main %3lld %-9s  hint: %-9s %d stars  %4d frames%s  ink %5.2f of %5.2f  |  "
                  "tap (%5.2f, %5.2f): %-9s %4d frames",
                  r.ok() ? "ok" : "FAIL", (long long)r.level, r.name.c_str(), Name(r.hint.outcome),
                  r.hint.stars, r.hint.frames, merged, r.hint.inkUsed, r.hint.inkBudget,
                  r.tap.tap.x, r.tap.tap.y, Name(r.tap.outcome), r.tap.frames);
    return r.ok() ? std::string(buf) : buf + ("  -- " + r.problem);
}

}  // namespace level_check
