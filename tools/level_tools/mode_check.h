#pragma once
// Plays the challenge modes' own level sets headless, each level in a process of its own, the
// way each mode is won and lost:
// - "dont_drop" (tap things away; the water pours from the start, so there is no failure by
//   stillness and every play has a time cap): left alone for a while it must be neither won nor
//   lost; a tap on a glass must lose it, with one report and one replay; tapping the labelled
//   things in their order must win it within the cap.
// - "turn_on" (one stroke turns pinwheels that light the bulbs): a tap in an empty spot must
//   lose it, its first hint drawn as the stroke must win it.
// - "flip" (swipe a lidded glass into flips; endless, it never completes): left alone the glass
//   must rest upright scoring nothing; one of a few scripted upward swipes must land a flip and
//   score; a sideways swipe off its platform must end the run (the glass falls out).
// - "precise" (hold to pour, judged 4 s after the glass last changed): see precise_check.h.
// - "bonus" (drag things into place, then the water flows): see bonus_check.h.
// Shared by tools/level_checker.cpp.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "modes/flows/dont_drop_flow.h"
#include "modes/flows/flip_flow.h"
#include "modes/flows/turn_on_flow.h"
#include "simulation/items/glass.h"
#include "simulation/items/power_generator.h"
#include "simulation/items/reactive.h"
#include "tools/level_tools/bonus_check.h"
#include "tools/level_tools/check_run.h"
#include "tools/level_tools/event_check.h"
#include "tools/level_tools/level_check.h"
#include "tools/level_tools/precise_check.h"

namespace mode_check {

namespace fs = std::filesystem;
using engine::Vec2;
using level_check::Outcome;

// The sets the default run proves, after the classic levels.
inline const std::vector<std::string>& Classes() {
    static const std::vector<std::string> classes = [] {
        std::vector<std::string> c = {"dont_drop", "turn_on", "flip", "precise", "bonus"};
        for (const auto& e : event_check::FillEventClasses()) c.push_back(e);
        return c;
    }();
    return classes;
}

constexpr int kStillFrames = 6 * 60;  // a tap-away level left alone this long stays undecided
constexpr int kTapGapFrames = 90;     // between two taps of the order
constexpr int kCapFrames = 25 * 60;   // the time cap after the last tap
constexpr int kGlassTapFrames = 2 * 60;

struct Result {
    bool ok = false;
    std::string line;
};

inline bool LaunchMode(const std::string& levelClass, int64_t level) {
    harness::FreshRun();
    const long long before = engine::Time::frameCount();
    const bool ok = harness::StartGame(levelClass, level);
    level_check::FramesPlayed() += std::max(0LL, engine::Time::frameCount() - before);
    return ok;
}

inline veved::flows::DontDropFlow* DontDrop() {
    auto* level = veved::LevelController::Instance();
    return level ? dynamic_cast<veved::flows::DontDropFlow*>(level->Flow()) : nullptr;
}

// A point of the object that a tap finds first, nearest its middle; none when it has no such
// point (buried under drops or others).
inline std::optional<Vec2> TapPoint(engine::GameObject* go) {
    const Vec2 c = go->position();
    std::optional<Vec2> best;
    float bestD = 1e9f;
    for (float dy = -1.5f; dy <= 1.5f; dy += 0.1f)
        for (float dx = -2.0f; dx <= 2.0f; dx += 0.1f) {
            const Vec2 p{c.x + dx, c.y + dy};
            engine::Collider* hit = engine::Physics::OverlapPoint(p);
            engine::GameObject* o = hit ? hit->gameObject() : nullptr;
            if (!o || (o != go && !o->IsChildOf(go))) continue;
            const float d = Vec2::Distance(p, c);
            if (d < bestD) bestD = d, best = p;
        }
    return best;
}

inline bool Tap(engine::GameObject* go) {
    auto p = TapPoint(go);
    if (!p) return false;
    const Vec2 s = level_check::ToScreen(*p);
    if (std::getenv("MODE_CHECK_DEBUG"))
        std::fprintf(stderr, "tap %s at %.2f %.2f screen %.1f %.1f remover %d\n", go->name.c_str(),
                     p->x, p->y, s.x, s.y,
                     go->GetComponent<veved::items::RemoveOnTouch>() != nullptr);
    engine::Input::InjectPointerDown(s);
    level_check::Step();
    engine::Input::InjectPointerUp(s);
    level_check::Step();
    return true;
}

inline Outcome Now() {
    auto* game = veved::GameController::Instance();
    if (!game) return Outcome::NotLoaded;
    return game->IsCompleted()  ? Outcome::Won
           : game->IsRetrying() ? Outcome::Lost
                                : Outcome::Undecided;
}

// Where the plays' pictures go, one a second (for whoever designs levels); empty: none.
inline std::string& PicturesDir() {
    static std::string dir;
    return dir;
}

inline Outcome RunFor(int frames, const std::string& run = "") {
    static int shot = 0;
    for (int f = 0; f < frames && Now() == Outcome::Undecided; ++f) {
        level_check::Step();
        if (!run.empty() && !PicturesDir().empty() && f % 60 == 0)
            engine::Screenshot::SavePng(PicturesDir() + "/" + run + "_" + std::to_string(shot++) +
                                        ".png");
    }
    return Now();
}

inline std::string Errors() {
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error) return line.text;
    return "";
}

// The labelled things in tap order: custom data read as a whole number.
inline std::vector<engine::GameObject*> TapOrder(veved::flows::DontDropFlow& flow) {
    std::vector<std::pair<long, engine::GameObject*>> order;
    for (const auto& o : flow.objects) {
        auto* item = o.Get();
        auto* data = dynamic_cast<veved::items::ICustomData*>(item);
        if (!item || !data || data->GetCustomData().empty()) continue;
        order.emplace_back(std::strtol(data->GetCustomData().c_str(), nullptr, 10),
                           item->gameObject());
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<engine::GameObject*> out;
    for (auto& [n, go] : order) out.push_back(go);
    return out;
}

inline std::string CheckDontDrop(int64_t level) {
    // Left alone.
    if (!LaunchMode("dont_drop", level)) return "does not load";
    if (auto e = Errors(); !e.empty()) return "logs an error: " + e;
    if (Outcome o = RunFor(kStillFrames); o != Outcome::Undecided)
        return std::string("left alone it is ") + level_check::Name(o);
    engine::Engine::Reset();

    // A glass tapped away.
    if (!LaunchMode("dont_drop", level)) return "does not load";
    auto* flow = DontDrop();
    if (!flow) return "has no tap-away rules";
    if (!flow->glasses.empty()) {
        auto* g = flow->glasses.front().Get();
        if (!g || !Tap(g->gameObject())) return "its first glass cannot be tapped";
        if (Outcome o = RunFor(kGlassTapFrames); o != Outcome::Lost)
            return std::string("with its glass tapped away it is ") + level_check::Name(o);
        if (flow->losses != 1)
            return "a glass tapped away lost it " + std::to_string(flow->losses) + " times";
    }
    engine::Engine::Reset();

    // The labelled order.
    if (!LaunchMode("dont_drop", level)) return "does not load";
    flow = DontDrop();
    const auto order = TapOrder(*flow);
    if (order.empty()) return "has nothing labelled to tap";
    for (size_t i = 0; i < order.size(); ++i) {
        if (!Tap(order[i])) return "label " + std::to_string(i + 1) + " cannot be tapped";
        if (Outcome o = RunFor(kTapGapFrames, "level_" + std::to_string(level));
            o != Outcome::Undecided)
            return "after tap " + std::to_string(i + 1) + " it is " + level_check::Name(o);
    }
    const Outcome o = RunFor(kCapFrames, "level_" + std::to_string(level));
    if (o != Outcome::Won) {
        const auto* f = DontDrop();
        return "tapped in order it is " + std::string(level_check::Name(o)) +
               (f ? " (" + std::to_string(f->completedGlasses.size()) + " of " +
                        std::to_string(f->glasses.size()) + " glasses reached)"
                  : "");
    }
    return "";
}

inline float Power() {
    auto* level = veved::LevelController::Instance();
    auto* flow = level ? dynamic_cast<veved::flows::TurnOnFlow*>(level->Flow()) : nullptr;
    float p = 0;
    if (flow)
        for (const auto& g : flow->powerGenerators)
            if (auto* gen = g.Get()) p += gen->Power();
    return p;
}

inline float MaxPower() {
    auto* level = veved::LevelController::Instance();
    auto* flow = level ? dynamic_cast<veved::flows::TurnOnFlow*>(level->Flow()) : nullptr;
    return flow ? flow->maxPower : 0;
}

inline std::string CheckTurnOn(int64_t level, std::string* note) {
    if (!LaunchMode("turn_on", level)) return "does not load";
    if (auto e = Errors(); !e.empty()) return "logs an error: " + e;
    level_check::Stroke({level_check::EmptySpot()});
    Outcome o = RunFor(level_check::kMaxFrames);
    const float tapPower = Power(), full = MaxPower();
    if (o != Outcome::Lost) return std::string("a tap leaves it ") + level_check::Name(o);
    engine::Engine::Reset();

    if (!LaunchMode("turn_on", level)) return "does not load";
    auto* meta = veved::LevelController::Instance()->Metadata();
    if (!meta || meta->data.hints.empty()) return "has no hint";
    const std::string refused = level_check::Stroke(level_check::HintStroke(meta->data.hints[0]));
    if (!refused.empty()) return "its hint crosses " + refused;
    o = RunFor(level_check::kMaxFrames, "turn_on_" + std::to_string(level));
    *note = "power " + std::to_string(int(tapPower)) + " by a tap, " +
            std::to_string(int(Power())) + " by the hint, of " + std::to_string(int(full));
    if (o != Outcome::Won) return "its hint leaves it " + std::string(level_check::Name(o));
    return "";
}

inline veved::flows::FlipFlow* Flip() {
    auto* level = veved::LevelController::Instance();
    return level ? dynamic_cast<veved::flows::FlipFlow*>(level->Flow()) : nullptr;
}

// Steps until the glass rests (true) or the run ends.
inline bool FlipSettles(veved::flows::FlipFlow* flow, int frames) {
    for (int f = 0; f < frames; ++f) {
        if (flow->isLosing) return false;
        if (flow->GlassAtRest()) return true;
        level_check::Step();
    }
    return false;
}

// A swipe of the given world offset from just under the glass, in three frames.
inline void FlipSwipe(veved::flows::FlipFlow* flow, engine::Vec2 offset) {
    auto* g = flow->glass.Get();
    const Vec2 from = g->gameObject()->position() - Vec2{0, 1};
    const Vec2 a = level_check::ToScreen(from), b = level_check::ToScreen(from + offset);
    engine::Input::InjectPointerDown(a);
    level_check::Step();
    engine::Input::InjectPointerMove(b);
    level_check::Step();
    engine::Input::InjectPointerUp(b);
    level_check::Step();
}

inline std::string CheckFlip(int64_t level, std::string* note) {
    constexpr int kSettle = 10 * 60;
    if (!LaunchMode("flip", level)) return "does not load";
    if (auto e = Errors(); !e.empty()) return "logs an error: " + e;
    auto* flow = Flip();
    if (!flow || !flow->glass.Get()) return "has no glass";
    if (!FlipSettles(flow, kSettle)) return "its glass never comes to rest";
    if (flow->score.Value() != 0 || !flow->isNotFirstSnap)
        return "the landing at the start scored or was not seen";
    engine::Engine::Reset();

    // The scripted swipes, strongest first: one of them must land a flip.
    const Vec2 swipes[] = {{0.1f, 3}, {0, 2.5f}, {-0.1f, 3.5f}, {0.2f, 2}};
    int scored = -1;
    for (int i = 0; i < 4 && scored < 0; ++i) {
        if (!LaunchMode("flip", level)) return "does not load";
        flow = Flip();
        if (!FlipSettles(flow, kSettle)) return "its glass never comes to rest";
        FlipSwipe(flow, swipes[i]);
        if (!flow->glass->IsExcited()) return "an upward swipe does not throw the glass";
        for (int f = 0; f < 4 * 60 && !flow->isLosing && flow->score.Value() == 0; ++f)
            level_check::Step();
        if (flow->score.Value() > 0) scored = i;
        engine::Engine::Reset();
    }
    if (scored < 0) return "no scripted swipe lands a flip";
    *note = "swipe " + std::to_string(scored + 1) + " scores";

    // Off the side: the glass falls out and the run ends.
    if (!LaunchMode("flip", level)) return "does not load";
    flow = Flip();
    if (!FlipSettles(flow, kSettle)) return "its glass never comes to rest";
    FlipSwipe(flow, {6, 3.5f});
    for (int f = 0; f < 10 * 60 && !flow->isLosing; ++f) level_check::Step();
    if (!flow->isLosing) return "a swipe off the side does not end the run";
    return "";
}

// One level of a set, in a child of its own.
inline level_check::Summary CheckOne(const std::string& levelClass, int64_t level) {
    const long long start = level_check::FramesPlayed();
    std::string note;
    const std::string problem =
        event_check::IsFillEvent(levelClass) ? event_check::CheckFillEvent(levelClass, level, &note)
        : levelClass == "dont_drop"          ? CheckDontDrop(level)
        : levelClass == "flip"               ? CheckFlip(level, &note)
        : levelClass == "precise"            ? precise_check::CheckPrecise(level, &note)
        : levelClass == "bonus" ? bonus_check::Check(level, &note, LaunchMode, PicturesDir())
                                : CheckTurnOn(level, &note);
    engine::Engine::Reset();
    level_check::Summary s;
    s.level = level;
    s.ok = problem.empty();
    s.frames = level_check::FramesPlayed() - start;
    s.line = std::string(s.ok ? "ok   " : "FAIL ") + levelClass + " level " +
             std::to_string(level) + (s.ok ? "" : "  -- " + problem) +
             (note.empty() ? "" : "  (" + note + ")");
    return s;
}

// Every level of the class's shipped set, at most `jobs` at a time; done hears of each.
// With `only`, just those levels of it.
inline std::vector<level_check::Summary> CheckSet(
    const std::string& levelClass, int jobs,
    const std::function<void(const level_check::Summary&)>& done,
    const std::vector<int64_t>& only = {}) {
    std::string error;
    const auto files =
        level_check::LevelFiles(engine::Resources::FullPath("Levels/" + levelClass), &error);
    std::vector<level_check::Summary> out;
    for (size_t i = 0; i < files.size(); ++i) {
        if (!only.empty() && !std::count(only.begin(), only.end(), int64_t(i + 1))) continue;
        level_check::Summary s;
        s.level = int64_t(i + 1);
        s.file = files[i];
        out.push_back(s);
    }
    if (out.empty()) {
        level_check::Summary s;
        s.line = "FAIL " + levelClass + ": " + error;
        if (done) done(s);
        return {s};
    }
    std::string tmpl = (fs::temp_directory_path() / "mode_check_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return {};
    const std::vector<level_check::Summary> planned = out;
    auto work = [&](size_t i) { return CheckOne(levelClass, planned[i].level); };
    auto results = level_check::RunInChildren(std::move(out), jobs, tmpl, work, done);
    std::error_code ec;
    fs::remove_all(tmpl, ec);
    return results;
}

}  // namespace mode_check
