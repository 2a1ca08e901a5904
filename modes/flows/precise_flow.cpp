/*
 * Runs one attempt at filling a glass with a single press and release. OnItemSpawned must have
 * found the pipe and glass before OnReady, which swaps that glass for the stage's own; OnUpdate
 * then waits for the press, waits for the release and times how long the volume has stood still
 * before judging it. A poor verdict and a drop on a hot item both end in Lose, where isLosing lets
 * only the first through. The stage and the lives are static and so pass from one flow object to
 * the next, while the flags and the timer belong to one attempt.
 */
#include "modes/flows/precise_flow.h"

#include <algorithm>
#include <string>

#include "app/app_controller.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/event_system.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "modes/flows/precise_glass.h"
#include "modes/views/precise_flow_view.h"
#include "platform/sdk/sdk.h"
#include "services/moxo_controller.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/hot_item.h"
#include "simulation/items/pipe.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace {

// Gives 0 when there is no app controller; Stage reads that as a class with one level.
int64_t LevelCount() {
    auto* app = AppController::Instance();
    return app ? app->GetLevelCount(PreciseFlow::kLevelClass) : 0;
}

float SpriteHeight(engine::GameObject* go) {
    auto* s = go ? go->GetComponent<engine::SpriteRenderer>() : nullptr;
    return s ? s->drawnSize().y : 0;
}

// Applied to the glass the level spawns and again to its replacement, which comes from a template
// with data of its own.
void SetGlassData(items::Glass& g) {
    // The mode decides when the glass smiles; the stage's look is kept whatever skin is worn.
    g.data.manualSmile = true;
    g.data.manualExcited = false;
    g.data.disableTheme = true;
}

}  // namespace

void ReportPreciseMission(platform::sdk::MissionStep step, std::optional<int32_t> score,
                          std::optional<platform::sdk::RewardRecord> reward) {
    auto* app = AppController::Instance();
    if (!app) return;
    app->UpdateOAPlayerData();
    platform::sdk::MissionReport report;
    report.level = PreciseFlow::currentLevel;
    // The counter holds retries, so a count of 0 is reported as attempt 1.
    report.attempt = PreciseFlowView::retryCount() + 1;
    report.score = score;
    report.reward = std::move(reward);
    report.missionType = "Challenge";
    report.missionName = "Precise";
    report.missionId = std::to_string(PreciseFlow::currentLevel);
    report.isTutorial = false;
    report.additionalData = AppController::LoadoutPayload();
    platform::sdk::Publisher().Mission(step, report);
}

int32_t PreciseFlow::Stage() {
    const int64_t count = LevelCount();
    // The count is capped at 1 << 20 before it is narrowed to 32 bits, and a count of 0 becomes 1,
    // so the upper bound of the clamp never falls below the lower one. With 10 levels, a
    // currentLevel of 12 gives stage 10.
    const int32_t last = count > 0 ? int32_t(std::min<int64_t>(count, 1 << 20)) : 1;
    return std::clamp(currentLevel, 1, last);
}

// The shared token holds a pointer to this flow. Contact handlers keep only a weak reference to
// it, and the destructor clears the pointer, so a contact that arrives later finds nothing to
// call.
PreciseFlow::PreciseFlow() : self_(std::make_shared<PreciseFlow*>(this)) {}

PreciseFlow::~PreciseFlow() { *self_ = nullptr; }

PreciseFlowView* PreciseFlow::View() {
    auto* gc = GameController::Instance();
    return gc ? dynamic_cast<PreciseFlowView*>(gc->View()) : nullptr;
}

bool PreciseFlow::PressOverInterface() {
    return engine::ui::EventSystem::IsPointerOverUI() || engine::Input::pointerConsumed();
}

void PreciseFlow::OnInitialized() {
    if (auto* dc = DrawController::Instance()) dc->SetDrawMode(DrawController::DrawMode::Disabled);
    if (auto* gc = GameController::Instance()) gc->DisableTimer();
    if (auto* app = AppController::Instance()) app->LogPlayChallengeEvent();
    timer = EvaluationDuration;
}

void PreciseFlow::OnItemSpawned(items::Item* item) {
    engine::GameObject* go = item->gameObject();
    if (go->name == "Pipe") {
        if (auto* p = dynamic_cast<items::Pipe*>(item)) pipe = p;
    } else if (go->name == "Glass") {
        if (auto* g = dynamic_cast<items::Glass*>(item)) {
            SetGlassData(*g);
            glass = g;
        }
    }
    // Hot items are known by type alone, whatever their object is called, and each one gets its
    // own handler.
    if (auto* hot = dynamic_cast<items::HotItem*>(item)) {
        std::weak_ptr<PreciseFlow*> token = self_;
        hot->onContact.Add([token](engine::GameObject* other) {
            if (auto self = token.lock(); self && *self) (**self).HotItem_onContact(other);
        });
    }
}

void PreciseFlow::OnReady() {
    if (auto* level = LevelController::Instance()) level->StartSimulation();
    // The old glass's screen position must be read before ReplaceGlass, which destroys that
    // object.
    auto* old = glass.Get();
    auto* cam = engine::Camera::main();
    if (auto* v = View(); v && old && cam)
        v->glassPosition = cam->WorldToScreenPoint(old->gameObject()->position());
    ReplaceGlass();
}

void PreciseFlow::ReplaceGlass() {
    auto* old = glass.Get();
    if (!old) return;
    // The class may have more levels than there are glasses: with 10 glasses, stage 12 is played
    // with the tenth.
    const int stage = std::min(Stage(), precise_glass::Count());
    engine::GameObject* oldGo = old->gameObject();
    engine::GameObject* go =
        engine::Templates::Instantiate(precise_glass::TemplateName(stage), oldGo->parent());
    auto* g = go ? go->GetComponent<items::Glass>() : nullptr;
    // On failure the half-made object is removed and the old glass stays in play, still referenced
    // by the flow.
    if (!g) {
        engine::Log::Error("No glass for Precise stage " + std::to_string(stage) + ".");
        if (go) engine::GameObject::Destroy(go);
        return;
    }
    // The new glass stands where the old one stood.
    const engine::Vec2 up{0, 1};
    // The feet are lined up, not the centres. An old glass 1.8 high at y = 0 has its foot at -0.9,
    // so a new one 1.4 high is centred at -0.2.
    go->SetPosition(oldGo->position() - up * (SpriteHeight(oldGo) / 2) +
                    up * (SpriteHeight(go) / 2));
    go->SetRotation(oldGo->rotation());
    // Keeps the name by which OnItemSpawned recognises a glass.
    go->name = "Glass";
    SetGlassData(*g);
    engine::GameObject::Destroy(oldGo);
    glass = g;
}

void PreciseFlow::OnSimulationStarted() {
    ReportPreciseMission(platform::sdk::MissionStep::Started, std::nullopt, std::nullopt);
}

// Returns Progress through the waiting and timing phases and Completed once, on a win. A loss also
// returns Progress, because Lose starts the retry or the revive itself.
BaseFlow::State PreciseFlow::OnUpdate() {
    PreciseFlowView* view = View();
    if (!isOpened) {
        // A press on the interface is ignored and the flow goes on waiting. An accepted press
        // falls through to the rest of the update in the same frame.
        if (engine::Input::GetPointerDown() && !PressOverInterface()) {
            if (auto* p = pipe.Get()) p->Open();
            isOpened = true;
            if (view) view->HideTutorial();
        }
        if (!isOpened) return State::Progress;
    }
    auto* g = glass.Get();
    const float volume = g ? g->Volume() : 0;
    if (!isReleased && engine::Input::GetPointerUp()) {
        if (auto* p = pipe.Get()) p->Close();
        isReleased = true;
        // Judged from here on even while dry: a pour that missed the glass is a loss, not an
        // attempt that never ends.
        timer = 0;
        lastVolume = volume;
    }
    // While the press is held and nothing has landed yet, the timer does not run. After the
    // release an empty glass is timed like any other.
    if (!g || (volume <= 0 && !isReleased)) return State::Progress;

    // Any change of volume, up or down, starts the four seconds again.
    if (volume != lastVolume) {
        timer = 0;
        lastVolume = volume;
    } else {
        timer += engine::Time::deltaTime();
    }
    const float remaining = std::max(0.0f, EvaluationDuration - timer);
    if (view) {
        // The countdown shows for the last three seconds only: with a duration of 4, the first
        // second of still water passes without it.
        if (remaining <= 3 && !g->IsSmiling()) view->UpdateTimer(remaining);
        else view->HideTimer();
    }
    if (remaining > 0) return State::Progress;

    if (view) view->HideTimer();
    // A volume of 1 is full. Once isLosing is set, by a drop on a hot item for example, even a
    // full glass can't win.
    if (volume >= 1 && !isLosing) {
        // A smiling glass counts as already won, so the level is not completed a second time.
        if (g->IsSmiling()) return State::Progress;
        g->ForceSmile();
        // The highest stage won is kept as level 1's stars; the store keeps the best.
        if (auto* app = AppController::Instance())
            app->CompleteLevel(kLevelClass, 1, currentLevel, 0);
        return State::Completed;
    }
    // May be reached on many frames in a row; isLosing turns the repeats into no-ops.
    Lose();
    return State::Progress;
}

void PreciseFlow::HotItem_onContact(engine::GameObject* other) {
    auto* gc = GameController::Instance();
    // Drops that land on a hot item after the win cost nothing.
    if (gc && gc->IsCompleted()) return;
    if (other && other->tag == "Drop") Lose();
}

// Takes one life per attempt, then either offers the revive, when none is left, or reports the
// failure and reloads the level.
void PreciseFlow::Lose() {
    if (isLosing) return;
    isLosing = true;
    currentLives -= 1;
    if (currentLives <= 0) {
        moxo::MoxoController::DisableInput();
        // The callback captures nothing and looks up the level and the view when it runs, so it
        // does not need this flow to be alive. Input stays off until then.
        PanelFade::Show([] {
            PanelFade::Hide();
            moxo::MoxoController::EnableInput();
            Steps().clearSpawnedObjects();
            if (auto* level = LevelController::Instance()) level->gameObject()->SetActive(false);
            if (auto* v = View()) {
                v->HideTimer();
                v->ShowRevive();
            }
        });
        return;
    }
    auto* gc = GameController::Instance();
    // With a retry already under way the life is still taken, but no failure is reported and no
    // second retry starts.
    if (gc && gc->IsRetrying()) return;
    ReportPreciseMission(platform::sdk::MissionStep::Failed, 0, std::nullopt);
    // Without a Precise screen the retry goes through the session's hook, if one is set.
    if (auto* v = View()) v->Retry();
    else if (BaseFlowView::gameRetry) BaseFlowView::gameRetry();
}

}  // namespace veved::flows
