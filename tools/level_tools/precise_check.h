#pragma once
// The Precise challenge's play for the level checker: nothing is drawn, a press pours and its
// release stops the pipe, and the glass is judged 4 s after its volume last changed. Each stage
// is played at its own stage (its own glass) with 3 lives:
// - left alone it must stay undecided with its pipe closed;
// - a scripted hold (press, hold until the glass reads full, release) must win it within the
//   cap once the judge's 4 s have passed;
// - a hold far too long (3 s past full) must lose a life, the glass poured over;
// - a hold far too short (a third of the winning one) must lose a life at the judge.
// Included by mode_check.h.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/input.h"
#include "harness/fresh_run.h"
#include "modes/flows/precise_flow.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/level_controller.h"
#include "tools/level_tools/level_check.h"

namespace precise_check {

using engine::Vec2;
using level_check::Outcome;

constexpr int kAloneFrames = 6 * 60;
constexpr int kHoldCapFrames = 20 * 60;   // a pour that never fills the glass
constexpr int kJudgeCapFrames = 15 * 60;  // after the release: settling and the 4 s judge
constexpr int kOverHoldFrames = 3 * 60;

inline Outcome Now() {
    auto* game = veved::GameController::Instance();
    if (!game) return Outcome::NotLoaded;
    return game->IsCompleted()  ? Outcome::Won
           : game->IsRetrying() ? Outcome::Lost
                                : Outcome::Undecided;
}

inline veved::flows::PreciseFlow* Flow() {
    auto* level = veved::LevelController::Instance();
    return level ? dynamic_cast<veved::flows::PreciseFlow*>(level->Flow()) : nullptr;
}

inline float Volume() {
    auto* flow = Flow();
    auto* g = flow ? flow->glass.Get() : nullptr;
    return g ? g->Volume() : 0;
}

// A fresh run at this stage with every life.
inline bool Launch(int64_t stage) {
    harness::FreshRun();
    veved::flows::PreciseFlow::ResetProgress();
    veved::flows::PreciseFlow::currentLevel = int32_t(stage);
    const long long before = engine::Time::frameCount();
    const bool ok = harness::StartGame(veved::flows::PreciseFlow::kLevelClass, stage);
    level_check::FramesPlayed() += std::max(0LL, engine::Time::frameCount() - before);
    return ok && Flow();
}

// The middle of the view: away from every button and label.
inline Vec2 PressPoint() { return level_check::ToScreen({0, 0}); }

inline Outcome Run(int frames) {
    for (int f = 0; f < frames && Now() == Outcome::Undecided; ++f) level_check::Step();
    return Now();
}

// Holds the press for `frames`, or, when `untilFull`, until the glass has read full for a
// moment (a splash wets the top circles for a frame or two); the frames held.
inline int Hold(int frames, bool untilFull) {
    constexpr int kFullFrames = 6;
    engine::Input::InjectPointerDown(PressPoint());
    level_check::Step();
    int held = 1, fullFor = 0;
    for (; held < frames && Now() == Outcome::Undecided; ++held) {
        fullFor = Volume() >= 1 ? fullFor + 1 : 0;
        if (untilFull && fullFor >= kFullFrames) break;
        level_check::Step();
    }
    engine::Input::InjectPointerUp(PressPoint());
    level_check::Step();
    return held;
}

inline std::string Errors() {
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error) return line.text;
    return "";
}

inline std::string Seconds(int frames) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f s", frames / 60.0);
    return buf;
}

inline std::string CheckPrecise(int64_t stage, std::string* note) {
    if (!Launch(stage)) return "does not load";
    if (auto e = Errors(); !e.empty()) return "logs an error: " + e;
    auto* flow = Flow();
    if (!flow->pipe.Get()) return "has no pipe";
    if (!flow->glass.Get()) return "has no glass";
    if (Outcome o = Run(kAloneFrames); o != Outcome::Undecided)
        return std::string("left alone it is ") + level_check::Name(o);
    if (flow->pipe->IsOpened() || Volume() > 0) return "left alone it pours";
    engine::Engine::Reset();

    // The scripted hold.
    if (!Launch(stage)) return "does not load";
    const int full = Hold(kHoldCapFrames, true);
    if (Now() != Outcome::Undecided)
        return std::string("while pouring it is ") + level_check::Name(Now());
    if (Volume() < 1) return "a pour of " + Seconds(full) + " never fills the glass";
    int judged = 0;
    while (judged < kJudgeCapFrames && Now() == Outcome::Undecided) {
        level_check::Step();
        ++judged;
    }
    if (Now() != Outcome::Won)
        return "held until full (" + Seconds(full) + ") it is " +
               std::string(level_check::Name(Now())) + " " + Seconds(judged) +
               " after the release, the glass at " + std::to_string(int(Volume() * 100)) + " %";
    *note = "full after " + Seconds(full) + " of pouring, won " + Seconds(judged) + " later";
    engine::Engine::Reset();

    // Far too long.
    if (!Launch(stage)) return "does not load";
    Hold(full + kOverHoldFrames, false);
    if (Outcome o = Run(kJudgeCapFrames); o != Outcome::Lost)
        return "held 3 s past full it is " + std::string(level_check::Name(o));
    engine::Engine::Reset();

    // Far too short.
    if (!Launch(stage)) return "does not load";
    Hold(std::max(2, full / 3), false);
    if (Outcome o = Run(kJudgeCapFrames); o != Outcome::Lost)
        return "held a third as long it is " + std::string(level_check::Name(o));
    return "";
}

}  // namespace precise_check
