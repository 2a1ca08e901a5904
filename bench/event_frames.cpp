// The frames of the event and challenge screens, each as a player meets it, on the game's
// 540 x 960 headless screen. A screen's budget is 5 ms a frame; each benchmark reports its
// frames' mean, 95th and 99th percentile and slowest (ms):
//   BM_EventPopup/0..3        the seasonal event popup (0 Valentine, 1 Easter, 2 Mooncake,
//                             3 Winter) as the game opens it: the event opened through the
//                             live-operations file, its banner tapped on the classic home
//                             screen; three days done, the last an hour ago, so the window
//                             counts down to the next one (Winter waits for nothing), the home
//                             screen behind it;
//   BM_HomeUnderEventPopup    the same home screen with Valentine's banner and no popup, for
//                             comparison: what the popups' frames cost before their own part;
//   BM_EventLevelSelect/0..3  the same popup's level select opened by its button: the grid of
//                             day cells scrolled to the next day;
//   BM_BonusLevel             bonus level 1 played: each piece dragged along its hint in one
//                             drag, the water let go into the glass; started again once the
//                             level ends or after 10 s;
//   BM_PreciseLevel           Precise stage 1: the press held 1.5 s in the middle of the view,
//                             then the wait for the glass to be judged; started again after
//                             8 s or once the stage ends;
//   BM_EventLevel/0..1        an event day's level (0 Valentine day 1, 1 Mooncake day 1) with
//                             the day's first hint drawn at a hand's pace, then the water (and
//                             the cake) running; started again once the level ends or after
//                             10 s.
// The level screens' frames include the level's own water and physics.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/app_controller.h"
#include "bench/level_bench.h"
#include "economy/game_clock.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "events/events.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "harness/ui_driver.h"
#include "menus/events/event_challenge_controller.h"
#include "menus/events/event_daily_challenge_controller.h"
#include "menus/events/event_popup_scenes.h"
#include "menus/main_controller.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "menus/settings/tos_controller.h"
#include "modes/flows/bonus_flow.h"
#include "modes/flows/precise_flow.h"
#include "platform/files.h"
#include "simulation/game_controller.h"

namespace {

using engine::Vec2;
using level_bench::FrameTimes;
using level_bench::Px;
using veved::AppController;
using veved::EventChallengeController;
using veved::event_popup::PopupSettings;

void Frames(int n) { engine::Engine::StepFrames(n); }

bool Until(const std::function<bool()>& done, int maxFrames) {
    for (int f = 0; f < maxFrames; ++f) {
        if (done()) return true;
        Frames(1);
    }
    return done();
}

// A returning player's start on the classic home screen with the event opened now through the
// live-operations file, three days of it done, the last an hour ago (Mooncake with its stars and
// some stamps); false when its banner did not come up.
bool HomeWithBanner(const PopupSettings& p) {
    harness::FreshRun();
    veved::MainController::playAtStart = false;
    brisvel::SecurePrefs::SetLong(AppController::PrefsSessionOrder, 4);
    brisvel::SecurePrefs::SetBool(veved::TOSController::PrefsTosAccepted, true);
    brisvel::SecurePrefs::SetInt(AppController::GetLevelPrefsKey("main", "1"), 3);
    std::ofstream(platform::Files::PersistentDataPath() + "/live_ops.json")
        << R"({"events_open": [")" << p.eventId << R"("]})";
    engine::SceneManager::LoadScene(veved::scenes::kMain, false);
    Frames(1);
    const std::string banner = std::string("PanelEventPromo_") + p.eventId;
    if (!Until([&] { return harness::FindPath(banner) && !veved::PanelFade::IsFading(); }, 20 * 60))
        return false;
    Frames(30);

    const auto& event = veved::Events::GetEvent(p.eventId);
    event.SetProgress("level", 3, true);
    const int64_t now = veved::GameClock::TickSecondsNow();
    event.SetProgressLong("timestamp", p.dailyWait ? now - 3600 : 0, false);
    const int64_t stars[] = {3, 2, 3};
    for (int day = 1; day <= 3 && p.starsPerDay > 0; ++day)
        event.SetProgressLong("level_" + std::to_string(day), stars[day - 1], false);
    if (p.starsPerDay > 0) event.SetProgress("stamp", 8, false);
    return true;
}

// The popup opened by a tap on its banner, up after its window's punch.
EventChallengeController* PopupFromBanner(const PopupSettings& p) {
    if (!HomeWithBanner(p) || !harness::TapPath(std::string("PanelEventPromo_") + p.eventId))
        return nullptr;
    if (!Until([] { return EventChallengeController::Instance() != nullptr; }, 10)) return nullptr;
    Frames(30);  // the window's punch
    return EventChallengeController::Instance();
}

void MeasureFrames(benchmark::State& state) {
    FrameTimes times;
    for (auto _ : state) {
        times.Start();
        Frames(1);
        times.Stop();
    }
    times.Report(state);
}

void BM_EventPopup(benchmark::State& state) {
    const PopupSettings& p = veved::event_popup::Popups().at(size_t(state.range(0)));
    state.SetLabel(p.sceneName);
    if (!PopupFromBanner(p)) {
        state.SkipWithError("the event popup did not open from its banner");
        return;
    }
    MeasureFrames(state);
    engine::Engine::Reset();
}
BENCHMARK(BM_EventPopup)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2);

// The home screen under the popup, its banner not tapped, for comparison.
void BM_HomeUnderEventPopup(benchmark::State& state) {
    if (!HomeWithBanner(veved::event_popup::Popups().front())) {
        state.SkipWithError("the event banner did not come up");
        return;
    }
    MeasureFrames(state);
    engine::Engine::Reset();
}
BENCHMARK(BM_HomeUnderEventPopup)->Unit(benchmark::kMillisecond)->MinTime(2);

void BM_EventLevelSelect(benchmark::State& state) {
    const PopupSettings& p = veved::event_popup::Popups().at(size_t(state.range(0)));
    state.SetLabel(p.sceneName);
    auto* popup = PopupFromBanner(p);
    auto* daily =
        popup ? popup->gameObject()->GetComponent<veved::EventDailyChallengeController>() : nullptr;
    if (!daily || !harness::TapPath(std::string(p.sceneName) + "/Window/ButtonLevels") ||
        !daily->windowLevelSelect.Get() || !daily->windowLevelSelect->activeInHierarchy()) {
        state.SkipWithError("the event level select did not open");
        return;
    }
    Frames(30);
    MeasureFrames(state);
    engine::Engine::Reset();
}
BENCHMARK(BM_EventLevelSelect)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->MinTime(2);

// A level's play as one input (or none) a frame.
using Script = std::vector<std::function<void()>>;

// The stroke from `from` to `to`, 0.2 units a frame.
void AddMove(Script& s, Vec2 from, Vec2 to) {
    const int n = std::max(1, int(std::ceil(Vec2::Distance(from, to) / 0.2f)));
    for (int i = 1; i <= n; ++i)
        s.push_back([=] {
            engine::Input::InjectPointerMove(Px(Vec2::Lerp(from, to, float(i) / float(n))));
        });
}

// The level's first hint drawn as the stroke.
Script DrawHint() {
    Script s;
    auto* meta = veved::LevelController::Instance()->Metadata();
    if (!meta || meta->data.hints.empty()) return s;
    const auto& h = meta->data.hints.front();
    std::vector<Vec2> pts;
    for (Vec2 p : h.points) pts.push_back(Vec2{h.position.x, h.position.y} + p.Rotated(h.rotation));
    s.push_back([at = pts.front()] { engine::Input::InjectPointerDown(Px(at)); });
    for (size_t k = 1; k < pts.size(); ++k) AddMove(s, pts[k - 1], pts[k]);
    s.push_back([at = pts.back()] { engine::Input::InjectPointerUp(Px(at)); });
    return s;
}

// Each draggable piece moved by its hint in one drag; the last one let go releases the water.
Script DragPieces() {
    Script s;
    auto* level = veved::LevelController::Instance();
    auto* flow = dynamic_cast<veved::flows::BonusFlow*>(level->Flow());
    auto* meta = level->Metadata();
    if (!flow || !meta) return s;
    const size_t n = std::min(flow->DynamicObjects.size(), meta->data.hints.size());
    for (size_t i = 0; i < n; ++i) {
        auto* go = flow->DynamicObjects[i].Get();
        const auto& h = meta->data.hints[i];
        if (!go || h.points.size() < 2) break;
        const Vec2 from = go->position();
        const Vec2 to = from + (h.points.back() - h.points.front()).Rotated(h.rotation);
        s.push_back([=] { engine::Input::InjectPointerDown(Px(from)); });
        AddMove(s, from, to);
        s.push_back([=] { engine::Input::InjectPointerUp(Px(to)); });
        s.push_back([] {});
    }
    return s;
}

// The press held 1.5 s in the middle of the view.
Script HoldPress() {
    const Vec2 middle{0, 0};
    Script s{[=] { engine::Input::InjectPointerDown(Px(middle)); }};
    s.resize(90, [] {});
    s.push_back([=] { engine::Input::InjectPointerUp(Px(middle)); });
    return s;
}

struct LevelPlay {
    const char* levelClass;
    int64_t level;
    Script (*play)();
    int roundFrames;  // a round is started again after this many frames
};

bool StartLevel(const LevelPlay& l, Script& script) {
    harness::FreshRun();
    veved::flows::PreciseFlow::ResetProgress();
    if (!harness::StartGame(l.levelClass, l.level)) return false;
    script = l.play();
    return !script.empty();
}

// Rounds of the level's play, every frame of them timed, the level started afresh (untimed)
// when it ends or the round is over.
void MeasureLevel(benchmark::State& state, const LevelPlay& l) {
    state.SetLabel(std::string(l.levelClass) + " " + std::to_string(l.level));
    Script script;
    if (!StartLevel(l, script)) {
        state.SkipWithError("the level did not come up with its play");
        return;
    }
    FrameTimes times;
    int frame = 0;
    for (auto _ : state) {
        auto* gc = veved::GameController::Instance();
        if (frame >= l.roundFrames || !gc || gc->IsCompleted() || gc->IsRetrying()) {
            state.PauseTiming();
            const bool started = StartLevel(l, script);
            frame = 0;
            state.ResumeTiming();
            if (!started) {
                state.SkipWithError("the level did not come up again");
                break;
            }
        }
        times.Start();
        if (size_t(frame) < script.size()) script[size_t(frame)]();
        Frames(1);
        times.Stop();
        ++frame;
    }
    times.Report(state);
    engine::Engine::Reset();
}

void BM_BonusLevel(benchmark::State& state) { MeasureLevel(state, {"bonus", 1, DragPieces, 600}); }
BENCHMARK(BM_BonusLevel)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_PreciseLevel(benchmark::State& state) {
    MeasureLevel(state, {"precise", 1, HoldPress, 480});
}
BENCHMARK(BM_PreciseLevel)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_EventLevel(benchmark::State& state) {
    const LevelPlay plays[] = {{"valentine2019", 1, DrawHint, 600},
                               {"mooncake2019", 1, DrawHint, 600}};
    MeasureLevel(state, plays[state.range(0)]);
}
BENCHMARK(BM_EventLevel)->DenseRange(0, 1)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv) { return level_bench::Main(argc, argv); }
