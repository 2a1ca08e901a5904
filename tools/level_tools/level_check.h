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
#include "engine/core/time.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/screenshot.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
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
    std::vector<Play> robust;  // one per RobustVariants() entry, when asked for
    int randomTried = 0;       // random strokes played, when asked for
    int randomWins = 0;        // and of those, the ones that won
    int randomThreeStars = 0;  // and of those, the ones that earned three stars
    std::string problem;       // empty when the level passes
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

// Game frames stepped by the checker's plays in this process, launches included.
inline long long& FramesPlayed() {
    static long long frames = 0;
    return frames;
}

inline void Step() {
    engine::Engine::StepFrames(1);
    ++FramesPlayed();
}

// Popups a level may open over itself before the first stroke (a tutorial), each by the button
// a player taps to close it.
inline constexpr const char* kStartPopupButtons[] = {"TutorialStars/Window/ButtonSkip"};

// A fresh run of the game up to the moment the player can draw on main level n: a popup that
// keeps drawing off at the start is closed as a player would, with its button.
inline bool Launch(int64_t level) {
    harness::FreshRun();
    const long long before = engine::Time::frameCount();
    const bool ok = harness::StartGame("main", level);
    auto drawing = [] {
        auto* dc = veved::DrawController::Instance();
        return !dc || dc->CurrentDrawMode() != veved::DrawController::DrawMode::Disabled;
    };
    for (int f = 0; ok && f < 3 * 60 && !drawing(); ++f) {
        for (const char* button : kStartPopupButtons)
            if (harness::FindPath(button)) harness::TapPath(button);
        engine::Engine::StepFrames(1);
    }
    FramesPlayed() += std::max(0LL, engine::Time::frameCount() - before);
    return ok;
}

inline Vec2 ToScreen(Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }

// The hint's points in the world, one stroke step apart.

// Down at the first point, one frame per further point, up at the last. Gives what refused a
// segment on the way (the stroke crossed it), or "" when every segment was taken.
inline std::string Stroke(const std::vector<Vec2>& points) {
    std::string refusedBy;
    auto step = [&] {
        Step();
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

// A change to the hint as a player's hand would make it: drawn from the other end, shifted a
// few hundredths of a unit, turned a degree or two about its middle.
struct Variant {
    const char* name;
    bool reversed = false;
    Vec2 shift{};
    float turnDegrees = 0;
};

// Every one of these plays of the first hint must win: a level that only its exact stroke
// wins is won by luck.
inline const std::array<Variant, 8>& RobustVariants() {
    static const std::array<Variant, 8> variants = {{
        {"as drawn"},
        {"from the other end", true},
        {"shifted up", false, {0, 0.03f}},
        {"shifted down", true, {0, -0.03f}},
        {"shifted left", false, {-0.03f, 0}},
        {"shifted right", true, {0.03f, 0}},
        {"turned 1.5 degrees left", false, {}, 1.5f},
        {"turned 1.5 degrees right", true, {}, -1.5f},
    }};
    return variants;
}

// A hand draws a little slower than the checker's exact stroke: about 11 units a second.
constexpr float kHandStep = 0.18f;

// The hint's corners in the world.
inline std::vector<Vec2> HintCorners(const veved::items::Metadata::Hint& h) {
    std::vector<Vec2> corners;
    for (Vec2 p : h.points)
        corners.push_back(Vec2{h.position.x, h.position.y} + p.Rotated(h.rotation));
    return corners;
}

// Corners one step apart along the path through them.
inline std::vector<Vec2> Resampled(const std::vector<Vec2>& corners, float step) {
    std::vector<Vec2> out;
    if (corners.empty()) return out;
    out.push_back(corners.front());
    for (size_t i = 1; i < corners.size(); ++i) {
        const float d = Vec2::Distance(corners[i - 1], corners[i]);
        const int n = std::max(1, int(std::ceil(d / step)));
        for (int k = 1; k <= n; ++k)
            out.push_back(Vec2::Lerp(corners[i - 1], corners[i], float(k) / float(n)));
    }
    return out;
}

inline std::vector<Vec2> Varied(std::vector<Vec2> corners, const Variant& v) {
    if (corners.empty()) return corners;
    const Vec2 middle = (corners.front() + corners.back()) * 0.5f;
    for (Vec2& p : corners) p = middle + (p - middle).Rotated(v.turnDegrees) + v.shift;
    if (v.reversed) std::reverse(corners.begin(), corners.end());
    return corners;
}

// The hint's points in the world, one stroke step apart.
inline std::vector<Vec2> HintStroke(const veved::items::Metadata::Hint& h) {
    return Resampled(HintCorners(h), kStrokeStep);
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
        Step();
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

// A fresh play of main level n drawing a stroke through world corners made from the level's
// metadata, a step a frame; an empty stroke leaves the play undecided.
inline Play PlayCorners(
    int64_t level, float step,
    const std::function<std::vector<Vec2>(const veved::items::Metadata&)>& corners,
    const Pictures& pics = {}, const std::string& run = "") {
    Play play;
    if (!Launch(level)) return WithErrors(play);
    auto* meta = veved::LevelController::Instance()->Metadata();
    const std::vector<Vec2> points = meta ? Resampled(corners(*meta), step) : std::vector<Vec2>{};
    if (points.empty()) {
        play.outcome = Outcome::Undecided;
        return WithErrors(play);
    }
    if (!pics.dir.empty()) {
        Step();
        engine::Screenshot::SavePng(pics.Path(level, run.c_str(), "start"));
    }
    play.refusedBy = Stroke(points);
    return WithErrors(PlayOut(play, [&](int f) {
        if (!pics.dir.empty() && f % 30 == 29)
            engine::Screenshot::SavePng(pics.Path(level, run.c_str(), std::to_string(f / 30 + 1)));
    }));
}

// The first hint drawn by hand, changed as the variant says.
inline Play PlayRobust(int64_t level, const Variant& v, const Pictures& pics = {},
                       const std::string& run = "hand") {
    return PlayCorners(
        level, kHandStep,
        [&](const veved::items::Metadata& m) {
            return m.data.hints.empty() ? std::vector<Vec2>{}
                                        : Varied(HintCorners(m.data.hints.front()), v);
        },
        pics, run);
}

// The random strokes: one fixed set for every level, so their shares compare. Straight or bent
// once, leaning no more than 40 degrees from level, a quarter to nine tenths of the level's ink
// long, starting anywhere in the level's busy part: the box around its pipes and glasses, a
// unit wider, inside the play area (a stroke in an empty corner tells nothing).
constexpr uint64_t kRandomSeed = 0x5eed1e7e15ULL;
constexpr int kRandomStrokes = 40;
constexpr int kMaxRandomStrokes = 1000;
// The most level texts one check takes.
constexpr long long kMaxCheckedLevels = 10000;

struct Area {
    Vec2 min{-4.6f, -7.5f}, max{4.6f, 6.1f};
};
inline constexpr Area kPlayArea{};

inline float RandomUnit(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return float(z >> 40) / float(1 << 24);
}

inline std::vector<Vec2> RandomStroke(int index, float ink, Area start = kPlayArea) {
    uint64_t s = kRandomSeed * 31 + uint64_t(index);
    const float length = std::clamp(ink, 1.f, 30.f) * (0.25f + 0.65f * RandomUnit(s));
    const Vec2 from{start.min.x + (start.max.x - start.min.x) * RandomUnit(s),
                    start.min.y + (start.max.y - start.min.y) * RandomUnit(s)};
    float angle = -40 + 80 * RandomUnit(s) + (RandomUnit(s) < 0.5f ? 180 : 0);
    const bool bent = RandomUnit(s) < 0.5f;
    const float first = bent ? 0.3f + 0.4f * RandomUnit(s) : 1.f;
    const float turn = (RandomUnit(s) < 0.5f ? -1 : 1) * (15 + 45 * RandomUnit(s));
    auto inside = [](Vec2 p) {
        return Vec2{std::clamp(p.x, kPlayArea.min.x, kPlayArea.max.x),
                    std::clamp(p.y, kPlayArea.min.y, kPlayArea.max.y)};
    };
    std::vector<Vec2> corners{inside(from)};
    corners.push_back(inside(corners.back() + Vec2{length * first, 0}.Rotated(angle)));
    if (bent)
        corners.push_back(
            inside(corners.back() + Vec2{length * (1 - first), 0}.Rotated(angle + turn)));
    return corners;
}

// The box around the pipes and glasses of the level playing, a unit wider, in the play area.
inline Area BusyArea() {
    std::vector<Vec2> at;
    for (auto* pipe : engine::FindAll<veved::items::Pipe>())
        at.push_back(pipe->gameObject()->position());
    for (auto* glass : engine::FindAll<veved::items::Glass>())
        at.push_back(glass->gameObject()->position());
    if (at.empty()) return kPlayArea;
    Area a{at.front(), at.front()};
    for (Vec2 p : at) {
        a.min = {std::min(a.min.x, p.x), std::min(a.min.y, p.y)};
        a.max = {std::max(a.max.x, p.x), std::max(a.max.y, p.y)};
    }
    a.min = {std::max(kPlayArea.min.x, a.min.x - 1), std::max(kPlayArea.min.y, a.min.y - 1)};
    a.max = {std::min(kPlayArea.max.x, a.max.x + 1), std::min(kPlayArea.max.y, a.max.y + 1)};
    return a;
}

inline Play PlayRandom(int64_t level, int index, const Pictures& pics = {}) {
    return PlayCorners(
        level, kHandStep,
        [&](const veved::items::Metadata& m) {
            return RandomStroke(index, m.data.ink, BusyArea());
        },
        pics, "random" + std::to_string(index + 1));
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

// What a check plays besides the tap and the exact hint.
struct Options {
    Merge merge = Merge::Both;
    bool robust = false;    // the first hint drawn by hand, every RobustVariants() play
    int randomStrokes = 0;  // the first this many of the random strokes, for the win share
    Pictures pics;
};

inline std::string RobustProblem(const Play& p, const Variant& v) {
    const std::string how = std::string(" drawn by hand ") + v.name;
    if (!p.refusedBy.empty()) return "the first hint" + how + " is cut by " + p.refusedBy;
    if (p.outcome != Outcome::Won)
        return "the first hint" + how + " did not win (" + Name(p.outcome) + ")";
    return "";
}

inline LevelReport Check(int64_t level, const std::string& name, const Pictures& pics = {},
                         Merge merge = Merge::Both);

inline LevelReport Check(int64_t level, const std::string& name, const Options& o) {
    LevelReport r = Check(level, name, o.pics, o.merge);
    if (r.tap.outcome == Outcome::NotLoaded) return r;
    std::string problem;
    if (o.robust)
        for (const Variant& v : RobustVariants()) {
            r.robust.push_back(
                PlayRobust(level, v, o.pics, "hand" + std::to_string(r.robust.size() + 1)));
            if (problem.empty()) problem = RobustProblem(r.robust.back(), v);
            engine::Engine::Reset();
        }
    for (int i = 0; i < o.randomStrokes; ++i) {
        const Play p = PlayRandom(level, i, o.pics);
        r.randomWins += p.outcome == Outcome::Won;
        r.randomThreeStars += p.outcome == Outcome::Won && p.stars == 3;
        ++r.randomTried;
        engine::Engine::Reset();
    }
    if (r.problem.empty()) r.problem = problem;
    return r;
}

inline LevelReport Check(int64_t level, const std::string& name, const Pictures& pics,
                         Merge merge) {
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
    std::snprintf(
        buf, sizeof buf,
        "%-4s level %3lld %-9s  hint: %-9s %d stars  %4d frames%s  ink %5.2f of %5.2f  |  "
        "tap (%5.2f, %5.2f): %-9s %4d frames",
        r.ok() ? "ok" : "FAIL", (long long)r.level, r.name.c_str(), Name(r.hint.outcome),
        r.hint.stars, r.hint.frames, merged, r.hint.inkUsed, r.hint.inkBudget, r.tap.tap.x,
        r.tap.tap.y, Name(r.tap.outcome), r.tap.frames);
    std::string line = buf;
    if (!r.robust.empty()) {
        int won = 0;
        std::string missed;
        for (size_t i = 0; i < r.robust.size(); ++i) {
            const Play& p = r.robust[i];
            if (p.outcome == Outcome::Won && p.refusedBy.empty()) ++won;
            else
                missed += std::string(missed.empty() ? "" : ", ") + RobustVariants()[i].name +
                          (p.refusedBy.empty() ? std::string(" ") + Name(p.outcome) : " cut");
        }
        line += "  |  by hand " + std::to_string(won) + "/" + std::to_string(r.robust.size());
        if (!missed.empty()) line += " (" + missed + ")";
    }
    if (r.randomTried) {
        char share[64];
        std::snprintf(share, sizeof share, "  |  random %d/%d won (%.0f%%)", r.randomWins,
                      r.randomTried, 100.0 * r.randomWins / r.randomTried);
        line += share;
    }
    return r.ok() ? line : line + "  -- " + r.problem;
}

}  // namespace level_check
