/*
 * Plays the tap-away challenge from events: items are wired up as they spawn, and their listeners
 * record reached glasses or lose the level. OnUpdate looks for glasses that vanished and, once all
 * are reached, runs the countdown to the win. A loss does not come back as a state; Lose starts
 * the retry itself and the flow then stays idle. The hint flag and the attempt counter are static,
 * so they survive the rebuild of the level.
 */
#include "modes/flows/dont_drop_flow.h"

#include <algorithm>

#include "app/app_controller.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "framework/remote_vars.h"
#include "modes/views/dont_drop_flow_view.h"
#include "platform/sdk/sdk.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/hot_item.h"
#include "simulation/items/label.h"
#include "simulation/items/pipe.h"
#include "simulation/items/reactive.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace {

// Falls back to the selected level when there is no game controller, so a report still carries a
// level number.
int64_t CurrentLevel() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

// Without a game controller the level counts as not completed, so a loss still goes through.
bool LevelCompleted() {
    auto* gc = GameController::Instance();
    return gc && gc->IsCompleted();
}

void Report(platform::sdk::MissionStep step, std::optional<int32_t> score, bool reward) {
    auto* app = AppController::Instance();
    if (!app) return;
    app->UpdateOAPlayerData();
    platform::sdk::MissionReport report;
    report.level = CurrentLevel();
    report.attempt = DontDropFlowView::retryCount + 1;
    report.score = score;
    report.missionType = "Challenge";
    report.missionName = "Roz'u Dovaz";
    report.missionId = std::to_string(CurrentLevel());
    report.isTutorial = false;
    report.additionalData = AppController::LoadoutPayload();
    if (reward) {
        const int32_t coins = brisvel::RemoteVars::Get<int32_t>("game", "dont_drop_reward");
        report.reward =
            platform::sdk::RewardRecord{"level_complete", {{"coin", "virtual_currency", coins}}};
    }
    platform::sdk::Publisher().Mission(step, report);
}

}  // namespace

DontDropFlow::DontDropFlow() : self_(std::make_shared<DontDropFlow*>(this)) {}

// Listeners hold only a weak token to this pointer. Clearing it covers the case where one of them
// has the token locked while the flow is being destroyed.
DontDropFlow::~DontDropFlow() { *self_ = nullptr; }

DontDropFlowView* DontDropFlow::View() {
    auto* gc = GameController::Instance();
    return gc ? dynamic_cast<DontDropFlowView*>(gc->View()) : nullptr;
}

void DontDropFlow::OnInitialized() {
    if (auto* gc = GameController::Instance()) gc->DisableTimer();
    if (auto* dc = DrawController::Instance()) dc->SetDrawMode(DrawController::DrawMode::Disabled);
    if (auto* app = AppController::Instance()) app->LogPlayChallengeEvent();
}

void DontDropFlow::OnReady() {
    if (!showHintOnRetry) return;
    // Hint labels the objects collected by OnItemSpawned, so it has to run after the items have
    // spawned.
    Hint();
    if (auto* v = View()) v->isHintShown = true;
}

void DontDropFlow::OnItemSpawned(items::Item* item) {
    engine::GameObject* go = item->gameObject();
    std::weak_ptr<DontDropFlow*> token = self_;
    // Wraps a listener so that it runs only while the flow is alive, passing on whatever arguments
    // the event brings. Capturing the flow itself would leave a dangling pointer in items that
    // outlive it.
    auto with = [token](auto fn) {
        return [token, fn](auto&&... args) {
            if (auto self = token.lock(); self && *self) fn(**self, args...);
        };
    };
    bool isGlass = false;
    if (go->name == "Pipe") {
        if (auto* pipe = dynamic_cast<items::Pipe*>(item)) {
            pipes.emplace_back(pipe);
            pipe->Open();  // the water pours before anything is tapped
        }
    } else if (go->name == "Glass") {
        if (auto* glass = dynamic_cast<items::Glass*>(item)) {
            isGlass = true;
            glasses.emplace_back(glass);
            // Added together with the handle, so index i names the same glass in both lists;
            // OnUpdate relies on this.
            glassIds_.push_back(glass);
            if (auto* stopper = go->GetComponent<items::Rigidbody2DStopper>())
                stopper->onDisabled.Add(with([](DontDropFlow& f) { f.Glass_onDisabled(); }));
        }
    } else if (dynamic_cast<items::ICustomData*>(item)) {
        objects.emplace_back(item);
    }
    // Whatever has a body can be tapped away, glasses included. A glass gets two listeners: the
    // common one, which starts the simulation, and one that loses the level.
    if (go->GetComponent<engine::Rigidbody>()) {
        auto* remover = go->AddComponent<items::RemoveOnTouch>();
        remover->onRemoved.Add(with([](DontDropFlow& f) { f.Item_onRemoved(); }));
        if (isGlass) remover->onRemoved.Add(with([](DontDropFlow& f) { f.Glass_onRemoved(); }));
    }
    if (auto* hot = dynamic_cast<items::HotItem*>(item))
        hot->onContact.Add(
            with([](DontDropFlow& f, engine::GameObject* other) { f.HotItem_onContact(other); }));
}

void DontDropFlow::OnSimulationStarted() {
    Report(platform::sdk::MissionStep::Started, std::nullopt, false);
}

// The first object tapped away starts the simulation; later removals repeat the request.
void DontDropFlow::Item_onRemoved() {
    if (auto* level = LevelController::Instance()) level->StartSimulation();
    if (auto* v = View()) {
        v->HideTutorial();
        v->PlayPopSound();
    }
}

// A glass tapped away can never be reached: the level is lost.
void DontDropFlow::Glass_onRemoved() {
    if (!LevelCompleted()) Lose();
}

void DontDropFlow::Glass_onDisabled() {
    if (!LevelCompleted()) Lose();
}

void DontDropFlow::HotItem_onContact(engine::GameObject* other) {
    if (!other || LevelCompleted()) return;
    // A drop on a hot item loses at once, whatever glasses were reached before.
    if (other->tag == "Drop") return Lose();
    auto* glass = other->GetComponent<items::Glass>();
    // The touching part may be a child of the glass, so the parents are searched when the object
    // has no Glass of its own.
    if (!glass) glass = other->GetComponentInParent<items::Glass>();
    if (!glass) return;
    // Contacts can repeat, and a glass counted twice would let the size test in OnUpdate pass with
    // another glass still unreached.
    if (std::count(reachedIds_.begin(), reachedIds_.end(), glass)) return;
    reachedIds_.push_back(glass);
    completedGlasses.emplace_back(glass);
}

void DontDropFlow::Lose() {
    ++losses;
    // Several listeners can report the same loss, such as a glass that is both removed and
    // disabled. Each call is counted, but only the first one reports and retries.
    if (isLosing) return;
    isLosing = true;
    // Sent before the retry, so the attempt number is the one of the try just lost.
    Report(platform::sdk::MissionStep::Failed, 0, false);
    if (auto* v = View()) v->Retry();
    else if (BaseFlowView::gameRetry) BaseFlowView::gameRetry();
}

BaseFlow::State DontDropFlow::OnUpdate() {
    // A lost level keeps answering Progress, because the retry is already under way; Failed is not
    // used in this mode.
    if (isLosing) return State::Progress;
    // A glass that is gone before a hot item reached it can never be reached.
    for (size_t i = 0; i < glasses.size(); ++i) {
        // The handle is null once the glass is gone, so the kept address is compared instead. A
        // glass that vanishes after it was reached does no harm; one that vanishes before loses
        // the level.
        if (glasses[i].Get() || std::count(reachedIds_.begin(), reachedIds_.end(), glassIds_[i]))
            continue;
        Lose();
        return State::Progress;
    }
    if (completedGlasses.size() != glasses.size()) return State::Progress;

    // Time runs only after the last glass is reached, and the listeners still work meanwhile, so a
    // loss can cut the countdown short. After 1.2 seconds the timer shows 1.8.
    completedTime += engine::Time::deltaTime();
    auto* view = View();
    if (completedTime < float(EvaluationDuration)) {
        if (view) view->UpdateTimer(float(EvaluationDuration) - completedTime);
        return State::Progress;
    }
    for (const auto& g : glasses)
        if (auto* glass = g.Get()) glass->ForceSmile();
    if (view) view->HideTimer();
    // Must come before the counter is cleared below, or the win would be sent as attempt 1 however
    // many tries it took.
    Report(platform::sdk::MissionStep::Completed, 1, true);
    // Read once, so completing and choosing work from the same number: finishing level 7 selects
    // level 8.
    const int64_t level = CurrentLevel();
    if (auto* app = AppController::Instance()) app->CompleteLevel(kLevelClass, level, 1, 0);
    AppController::ChooseLevel(kLevelClass, level + 1);
    showHintOnRetry = false;
    DontDropFlowView::retryCount = 0;
    return State::Completed;
}

bool DontDropFlow::Hint() {
    bool made = false;
    for (const auto& o : objects) {
        items::Item* item = o.Get();
        auto* data = dynamic_cast<items::ICustomData*>(item);
        // Objects already removed or without text get no label; the cast of a null item gives null
        // too.
        if (!item || !data || data->GetCustomData().empty()) continue;
        engine::GameObject* label =
            engine::Templates::Instantiate("Items/Label", item->gameObject());
        if (!label) continue;
        // The label is a child of the item, so a zero local position puts it on the item's origin
        // and it moves along with it.
        label->SetLocalPosition({0, 0});
        if (auto* l = label->GetComponent<items::Label>()) l->text = data->GetCustomData();
        // Big enough to read on a shelf from arm's length.
        if (auto* t = label->GetComponent<items::WorldText>()) t->height = 0.6f;
        made = true;
    }
    return made;
}

}  // namespace veved::flows
