#pragma once
// Plays the seasonal events' level sets headless through their own rules and screens, for any
// event class judged by the glass fill rule: a tap in an empty spot must lose the level, its
// first hint drawn as the stroke must win it.
//
// To hook another fill-rule event class in, add its level class to FillEventClasses() below
// (one line); mode_check.h already sends every class of that list here, for the default run
// and for `--mode CLASS`. Its flow must be registered (FlowTable::RegisterFlow) by the time
// the game starts, and its set must be in assets/Levels/<class>/ with its "count" text. A class
// whose play differs keeps a check of its own and its own line in mode_check.h's CheckOne.
// Shared by tools/level_checker.cpp, through mode_check.h.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "harness/fresh_run.h"
#include "modes/flows/mooncake_flow.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/metadata.h"
#include "simulation/items/mooncake.h"
#include "simulation/level_controller.h"
#include "tools/level_tools/level_check.h"

namespace event_check {

using level_check::Outcome;

// The event classes whose levels are won by filling every glass.
inline const std::vector<std::string>& FillEventClasses() {
    static const std::vector<std::string> classes = {"valentine2019", "easter2019", "winter2019",
                                                     "mooncake2019"};
    return classes;
}

inline bool IsFillEvent(const std::string& levelClass) {
    const auto& c = FillEventClasses();
    return std::find(c.begin(), c.end(), levelClass) != c.end();
}

// A fresh run with the event level loaded by the home screen's reload, as its popup does.
inline std::string Launch(const std::string& levelClass, int64_t level) {
    harness::FreshRun();
    const long long before = engine::Time::frameCount();
    const bool ok = harness::StartGame(levelClass, level);
    level_check::FramesPlayed() += std::max(0LL, engine::Time::frameCount() - before);
    if (!ok) return "does not load";
    auto* lc = veved::LevelController::Instance();
    if (!lc || !lc->Flow()) return "has no rules of its class";
    for (const auto& line : engine::Log::Lines())
        if (line.level == engine::LogLevel::Error) return "logs an error: " + line.text;
    return "";
}

inline Outcome PlayOn() {
    auto* game = veved::GameController::Instance();
    for (int f = 0;
         f < level_check::kMaxFrames && game && !game->IsCompleted() && !game->IsRetrying(); ++f) {
        level_check::Step();
        game = veved::GameController::Instance();
    }
    if (!game) return Outcome::NotLoaded;
    return game->IsCompleted()  ? Outcome::Won
           : game->IsRetrying() ? Outcome::Lost
                                : Outcome::Undecided;
}

// "" when the level passes; otherwise what is wrong. note gets the hint's ink use.
inline std::string CheckFillEvent(const std::string& levelClass, int64_t level, std::string* note) {
    if (auto problem = Launch(levelClass, level); !problem.empty()) return problem;
    level_check::Stroke({level_check::EmptySpot()});
    if (Outcome o = PlayOn(); o != Outcome::Lost)
        return std::string("a tap leaves it ") + level_check::Name(o);
    engine::Engine::Reset();

    if (auto problem = Launch(levelClass, level); !problem.empty()) return problem;
    auto* meta = veved::LevelController::Instance()->Metadata();
    if (!meta || meta->data.hints.empty()) return "has no hint";
    const auto points = level_check::HintStroke(meta->data.hints.front());
    if (points.empty()) return "its hint has no points";
    if (auto refused = level_check::Stroke(points); !refused.empty())
        return "its hint crosses " + refused;
    const Outcome o = PlayOn();
    auto* dc = veved::DrawController::Instance();
    if (dc && meta->data.ink > 0)
        *note = "hint uses " + std::to_string(int(100 * dc->InkUsed() / meta->data.ink)) +
                "% of the ink";
    // A Mooncake day is won only with every mooncake eaten; its hint's stars are noted.
    if (auto* lc = veved::LevelController::Instance(); o == Outcome::Won && lc)
        if (auto* mooncake = dynamic_cast<veved::flows::MooncakeFlow*>(lc->Flow())) {
            for (const auto& c : mooncake->mooncakes)
                if (c.Get() && c.Get()->state != veved::items::Mooncake::State::Eaten)
                    return "its hint wins with a mooncake not eaten";
            *note += ", " + std::to_string(mooncake->GetStarReceived()) + " stars";
        }
    if (o != Outcome::Won) return "its hint leaves it " + std::string(level_check::Name(o));
    return "";
}

}  // namespace event_check
