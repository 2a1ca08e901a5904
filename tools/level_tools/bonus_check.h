#pragma once
// Plays the bonus levels headless for the level checker. A bonus level with draggable things
// keeps its water back until each of them has been dragged once; the level text's hints hold
// the drags, one per draggable in spawn order, from where it lies to where it goes.
// - Each thing nudged where it lies, then let go: the water is released and the level must be
//   lost (the water runs out) within the time cap.
// - Each thing dragged to its place: the water must be held until the last is let go, and the
//   level must be won within the cap; and won too with every piece set 0.15 off its place, as a
//   hand sets it (right, left, up and right, down and left).
// Included by mode_check.h.
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/physics/physics.h"
#include "engine/render/screenshot.h"
#include "modes/flows/bonus_flow.h"
#include "simulation/items/fish.h"
#include "simulation/items/glass.h"
#include "tools/level_tools/level_check.h"

namespace bonus_check {

using engine::Vec2;
using level_check::Outcome;

constexpr int kDragFrames = 30;      // one drag, a step a frame
constexpr int kCapFrames = 40 * 60;  // the water is in play at most this long

inline veved::flows::BonusFlow* Flow() {
    auto* level = veved::LevelController::Instance();
    return level ? dynamic_cast<veved::flows::BonusFlow*>(level->Flow()) : nullptr;
}

// A point that a touch finds on the thing, nearest its middle; none when it has none.
inline std::optional<Vec2> GrabPoint(veved::flows::BonusFlow& flow, engine::GameObject* go) {
    const Vec2 c = go->position();
    std::optional<Vec2> best;
    float bestD = 1e9f;
    for (float dy = -1.0f; dy <= 1.0f; dy += 0.1f)
        for (float dx = -1.5f; dx <= 1.5f; dx += 0.1f) {
            const Vec2 p{c.x + dx, c.y + dy};
            std::array<engine::RaycastHit, 8> hits{};
            const int n = engine::Physics::Raycast(
                p, {0, 0}, 0, hits,
                engine::QueryFilter{engine::LayerMask::Of(engine::Layers::kDefault)});
            bool found = false;
            for (int i = 0; i < n && !found; ++i)
                found = flow.DraggableOf(hits[size_t(i)].gameObject()) == go;
            const float d = Vec2::Distance(p, c);
            if (found && d < bestD) bestD = d, best = p;
        }
    return best;
}

// Down on the thing, moved by `by` a step a frame, up.
inline bool DragBy(veved::flows::BonusFlow& flow, engine::GameObject* go, Vec2 by) {
    auto from = GrabPoint(flow, go);
    if (!from) return false;
    engine::Input::InjectPointerDown(level_check::ToScreen(*from));
    level_check::Step();
    for (int k = 1; k <= kDragFrames; ++k) {
        engine::Input::InjectPointerMove(
            level_check::ToScreen(*from + by * (float(k) / float(kDragFrames))));
        level_check::Step();
    }
    engine::Input::InjectPointerUp(level_check::ToScreen(*from + by));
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

// Pictures of the plays, one a second, when `pictures` names a folder.
inline Outcome RunFor(int frames, const std::string& pictures = "", const std::string& run = "") {
    for (int f = 0; f < frames && Now() == Outcome::Undecided; ++f) {
        if (!pictures.empty() && f % 60 == 0)
            engine::Screenshot::SavePng(pictures + "/" + run + "_" + std::to_string(f / 60) +
                                        ".png");
        level_check::Step();
    }
    return Now();
}

inline std::string Counts(const veved::flows::BonusFlow* flow) {
    if (!flow) return "";
    int smiling = 0, won = 0;
    for (const auto& g : flow->glasses)
        if (auto* glass = g.Get(); glass && glass->IsSmiling()) ++smiling;
    for (const auto& f : flow->fish)
        if (auto* one = f.Get(); one && one->State() == veved::items::Fish::StateType::Win) ++won;
    return std::to_string(smiling) + "/" + std::to_string(flow->glasses.size()) +
           " glasses smiling, " + std::to_string(won) + "/" + std::to_string(flow->fish.size()) +
           " fish won";
}

// Plays one way: each draggable moved by its hint's drag (or nudged where it lies), then the
// water's course. Gives the problem, or "".
inline std::string Play(int64_t level, bool toPlace, Outcome want, std::string* note,
                        bool (*launch)(const std::string&, int64_t), const std::string& pictures,
                        Vec2 off = {}) {
    if (!launch("bonus", level)) return "does not load";
    auto* flow = Flow();
    if (!flow) return "has no bonus rules";
    auto* meta = veved::LevelController::Instance()->Metadata();
    const size_t n = flow->DynamicObjects.size();
    if (n == 0) return "has nothing to drag";
    if (!meta || meta->data.hints.size() < n)
        return "has " + std::to_string(n) + " draggables but not a drag hint for each";
    auto* level_ = veved::LevelController::Instance();
    for (size_t i = 0; i < n; ++i) {
        auto* go = flow->DynamicObjects[i].Get();
        if (!go) return "draggable " + std::to_string(i + 1) + " is gone";
        const auto& h = meta->data.hints[i];
        Vec2 by = toPlace && h.points.size() >= 2
                      ? (h.points.back() - h.points.front()).Rotated(h.rotation)
                      : Vec2{0.05f, 0};
        by = by + off;
        if (!DragBy(*flow, go, by))
            return "draggable " + std::to_string(i + 1) + " cannot be grabbed";
        if (i + 1 < n && level_->IsSimulated())
            return "the water is released after " + std::to_string(i + 1) + " of " +
                   std::to_string(n) + " drags";
    }
    if (!level_->IsSimulated()) return "the water is not released after the last drag";
    const Outcome o = RunFor(kCapFrames, pictures,
                             "bonus_" + std::to_string(level) + (toPlace ? "_placed" : "_parked"));
    if (toPlace) *note = Counts(Flow());
    if (o != want)
        return std::string(toPlace ? "dragged into place" : "left where they lie") + " it is " +
               level_check::Name(o) + " (" + Counts(Flow()) + ")";
    return "";
}

inline std::string Check(int64_t level, std::string* note,
                         bool (*launch)(const std::string&, int64_t),
                         const std::string& pictures = "") {
    if (auto p = Play(level, false, Outcome::Lost, note, launch, pictures); !p.empty()) return p;
    engine::Engine::Reset();
    if (auto p = Play(level, true, Outcome::Won, note, launch, pictures); !p.empty()) return p;
    const Vec2 offs[] = {{0.15f, 0}, {-0.15f, 0}, {0.15f, 0.15f}, {-0.15f, -0.15f}};
    for (Vec2 off : offs) {
        engine::Engine::Reset();
        std::string ignored;
        if (auto p = Play(level, true, Outcome::Won, &ignored, launch, "", off); !p.empty())
            return p + " with every piece set " + std::to_string(off.x).substr(0, 5) + ", " +
                   std::to_string(off.y).substr(0, 5) + " off";
    }
    return "";
}

}  // namespace bonus_check
