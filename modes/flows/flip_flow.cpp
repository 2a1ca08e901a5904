/*
 * Runs a throw-and-land loop on one glass: OnItemSpawned hooks up its contacts, OnUpdate turns
 * pointer input at rest into a Swipe and adds up the turning in flight, and Glass_onCollided
 * scores the landing and has Snap stand the glass upright. OnUpdate reports nothing but Progress,
 * so a run ends through Lose, reached from a bad resting tilt or the stopper's event. Glass
 * callbacks go through self_, which the destructor empties, so they may outlive the flow.
 * Overlapping flows share the global speed limit through liveLimits_, and each must give it back
 * once.
 */
#include "modes/flows/flip_flow.h"

#include <cmath>

#include "app/app_controller.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "engine/core/input.h"
#include "engine/core/object.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "menus/main_controller.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "modes/flows/speed_limit.h"
#include "modes/views/flip_flow_view.h"
#include "platform/sdk/sdk.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/game_controller.h"
#include "simulation/items/glass.h"
#include "simulation/items/hot_item.h"
#include "simulation/items/reactive.h"
#include "simulation/level_controller.h"

namespace veved::flows {

namespace {

constexpr float kRestSpeed = 0.1f;
constexpr float kRestSpin = 0.1f;  // degrees per second

bool IsHot(const engine::Contact& c) {
    engine::GameObject* other = c.otherObject();
    return other &&
           (other->GetComponent<items::HotItem>() || other->GetComponentInParent<items::HotItem>());
}

int64_t CurrentLevel() {
    auto* gc = GameController::Instance();
    return gc ? gc->CurrentLevel() : GameController::selectedLevel;
}

void SetDrawMode(DrawController::DrawMode mode) {
    if (auto* dc = DrawController::Instance()) dc->SetDrawMode(mode);
}

engine::Vec2 TouchWorldPoint() {
    auto* cam = engine::Camera::main();
    return cam ? cam->ScreenToWorldPoint(engine::Input::pointerPosition()) : engine::Vec2{};
}

}  // namespace

void FlipGlass::OnCollisionEnter(const engine::Contact& contact) {
    if (IsHot(contact)) onCollided.Raise();
}

void FlipGlass::OnCollisionStay(const engine::Contact& contact) {
    if (IsHot(contact)) onStick.Raise();
}

void FlipGlass::OnDestroy() {
    onCollided.Clear();
    onStick.Clear();
}

// The 100 degree offset lets an incomplete turn count: 99 gives floor(-0.003) + 1 = 0, 100 gives
// 1, 459 still 1 and 460 gives 2. A non-finite angle is refused first, as converting it to an
// integer is undefined.
int32_t FlipFlow::Flips(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    const int32_t flips = int32_t(std::floor((degrees - 100) / 360)) + 1;
    return flips > 0 ? flips : 0;
}

// fmod keeps the sign and leaves less than a full turn, so one correction is enough: 270 becomes
// -90, -270 becomes 90, and 180 stays.
float FlipFlow::Fold(float degrees) {
    if (!std::isfinite(degrees)) return 0;
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

FlipFlow::FlipFlow() : self_(std::make_shared<FlipFlow*>(this)) {}

FlipFlow::~FlipFlow() {
    *self_ = nullptr;
    RestoreSpeedLimit();  // a level torn down without OnDestroyed
}

FlipFlowView* FlipFlow::View() {
    auto* gc = GameController::Instance();
    return gc ? dynamic_cast<FlipFlowView*>(gc->View()) : nullptr;
}

// limitSet_ makes a second call do nothing, so OnDestroyed followed by the destructor lowers
// liveLimits_ once.
void FlipFlow::RestoreSpeedLimit() {
    if (!limitSet_) return;
    limitSet_ = false;
    if (--liveLimits_ == 0) SpeedLimit::Set(savedLimit_);
}

void FlipFlow::OnInitialized() {
    if (auto* gc = GameController::Instance()) gc->DisableTimer();
    SetDrawMode(DrawController::DrawMode::InvalidOnly);
    if (!limitSet_) {
        if (liveLimits_++ == 0) savedLimit_ = SpeedLimit::Get();
        maxTranslationSpeed = savedLimit_;
        SpeedLimit::Set(kSpeedLimit);
        limitSet_ = true;
    }
    if (auto* app = AppController::Instance()) app->LogPlayChallengeEvent();
}

void FlipFlow::OnDestroyed() {
    RestoreSpeedLimit();
    if (AppController::Instance()) AppController::ClearSpawnedObjects();
}

void FlipFlow::OnItemSpawned(items::Item* item) {
    auto* g = dynamic_cast<items::Glass*>(item);
    if (!g) return;
    glass = g;
    engine::GameObject* go = g->gameObject();
    std::weak_ptr<FlipFlow*> token = self_;
    auto with = [token](void (FlipFlow::*fn)()) {
        return [token, fn] {
            if (auto self = token.lock(); self && *self) ((**self).*fn)();
        };
    };
    auto* contacts = go->AddComponent<FlipGlass>();
    contacts->onCollided.Add(with(&FlipFlow::Glass_onCollided));
    // The handler ignores a contact that begins within kContactGrace of a swipe, so the lasting
    // contact is heard too and can score once the grace is over.
    contacts->onStick.Add(with(&FlipFlow::Glass_onCollided));
    if (auto* stopper = go->GetComponent<items::Rigidbody2DStopper>())
        stopper->onDisabled.Add(with(&FlipFlow::Glass_onDisabled));
    g->FillWithVeved();
    startPosition = go->position();
    if (engine::GameObject* l = engine::Templates::Instantiate("Items/LidStatic", go)) {
        l->SetLocalPosition({0, 0.88f});
        lid = l;
    }
}

// Moves the carried score into this run and clears it, so the run after starts from 0. A revived
// run, with a score above 0, is a continuation and sends no second Started report.
void FlipFlow::OnReady() {
    if (auto* level = LevelController::Instance()) level->StartSimulation();
    score = reviveScore;
    reviveScore = brisvel::SecureInt(0);
    if (auto* v = View()) v->SetScore(score.Value());
    if (score.Value() > 0) return;
    auto* app = AppController::Instance();
    if (!app) return;
    app->UpdateOAPlayerData();
    platform::sdk::MissionReport report;
    report.level = CurrentLevel();
    report.attempt = 1;
    report.missionType = "Challenge";
    report.missionName = "Rezudi Riruv";
    report.missionId = std::to_string(CurrentLevel());
    report.isTutorial = false;
    report.additionalData = AppController::LoadoutPayload();
    platform::sdk::Publisher().Mission(platform::sdk::MissionStep::Started, report);
}

float FlipFlow::Tilt() const {
    auto* g = glass.Get();
    auto* rb = g ? g->rb.Get() : nullptr;
    if (rb) return Fold(rb->rotation());
    return g ? Fold(g->gameObject()->rotation()) : 0;
}

// Without a rigidbody the answer is false, which blocks swipes as well as the resting tilt check.
bool FlipFlow::GlassAtRest() const {
    auto* g = glass.Get();
    auto* rb = g ? g->rb.Get() : nullptr;
    if (!rb) return false;
    return rb->velocity().Length() <= kRestSpeed && std::abs(rb->angularVelocity()) <= kRestSpin;
}

bool FlipFlow::Swipe(engine::Vec2 start, engine::Vec2 end) {
    auto* g = glass.Get();
    auto* rb = g ? g->rb.Get() : nullptr;
    const float dy = end.y - start.y;
    if (!rb || !(dy > 0) || isLosing || !GlassAtRest()) return false;
    SetDrawMode(DrawController::DrawMode::Disabled);
    rb->AddForce({(end.x - start.x) * kSwipePower, dy * kSwipePower}, engine::ForceMode::Impulse);
    // The glass spins away from the swipe's side.
    rb->AddTorque(end.x > start.x ? -kSpin : kSpin, engine::ForceMode::Impulse);
    g->ForceExcited();
    // The turn count starts from the present angle, so turning before the throw is not scored;
    // lastJump opens the grace in which contacts are ignored.
    rotation = 0;
    rotationCheck = 0;
    lastRotation = rb->rotation();
    lastJump = engine::Time::time();
    return true;
}

BaseFlow::State FlipFlow::OnUpdate() {
    auto* gc = GameController::Instance();
    if ((gc && gc->IsRetrying()) || isLosing) return State::Progress;
    auto* g = glass.Get();
    if (!g) return State::Progress;
    if (GlassAtRest()) {
        SetDrawMode(DrawController::DrawMode::InvalidOnly);
        if (engine::Input::GetPointerDown()) {
            startMousePosition = TouchWorldPoint();
            if (auto* v = View()) v->HideTutorial();
        }
        if (engine::Input::GetPointerUp()) Swipe(startMousePosition, TouchWorldPoint());
        if (TooTilted(Tilt())) {
            Lose();
            return State::Progress;
        }
    }
    if (g->IsExcited()) {
        auto* rb = g->rb.Get();
        const float now = rb ? rb->rotation() : g->gameObject()->rotation();
        // Folding the step keeps a wrap from counting as a near full turn: 170 to -170 is -340,
        // folded to 20. The absolute value makes either spin direction add up.
        const float d = std::abs(Fold(now - lastRotation));
        rotation += d;
        rotationCheck += d;
        if (rotationCheck >= 360) {
            g->SpawnParticles();
            // Keeps the remainder, so 370 leaves 10 towards the next burst.
            rotationCheck -= 360;
        }
        lastRotation = now;
    }
    return State::Progress;
}

// Runs when a contact begins and again for each step it lasts, so it must stand repeated calls:
// the turning is cleared once scored, and Flips(0) pays nothing.
void FlipFlow::Glass_onCollided() {
    if (engine::Time::time() - lastJump < kContactGrace) return;
    auto* g = glass.Get();
    if (!g) return;
    if (LosesLid(Tilt())) {
        // A body of its own and the level as parent let the lid part from the glass; clearing lid
        // afterwards keeps later contacts from doing this again.
        if (auto* l = lid.Get()) {
            auto* body = l->GetComponent<engine::Rigidbody>();
            if (!body) body = l->AddComponent<engine::Rigidbody>();
            body->SetMass(0.1f);
            if (auto* level = LevelController::Instance()) l->SetParent(level->gameObject(), true);
        }
        lid = nullptr;
        g->ResetState();
        return;
    }
    // The first upright contact is the glass settling at the start of the level: it sets the flag
    // and scores nothing.
    if (isNotFirstSnap) {
        if (g->IsExcited()) {
            if (auto* gc = GameController::Instance())
                gc->StartRoutine(Snap(engine::Ref<items::Glass>(g), startPosition.y));
            // A turn of 470 degrees gives 2 flips, so the score rises by 2 and the coins by 4; 90
            // degrees gives 0 of both.
            const int32_t flips = Flips(rotation);
            score = score + flips;
            if (auto* v = View()) v->SetScore(score.Value());
            const int32_t coins = kCoinsPerFlip * flips;
            CoinGained += coins;
            if (auto* app = AppController::Instance())
                app->AddCoins(coins, "challenge_flipy_glass");
            auto* cam = engine::Camera::main();
            if (coins > 0 && PanelCoins::Instance() && cam)
                if (auto* fx = CurrencyEffectController::Instance())
                    fx->SpawnCoins(coins, cam->WorldToScreenPoint(g->gameObject()->position()),
                                   PanelCoins::Instance());
        }
        rotation = 0;
        rotationCheck = 0;
    }
    isNotFirstSnap = true;
}

// Holds the glass upright at height y for kSnapTime, leaving its x alone. The glass is looked up
// again after every wait, since it can be destroyed meanwhile, and the routine then ends.
engine::Routine FlipFlow::Snap(engine::Ref<items::Glass> target, float y) {
    if (auto* g = target.Get()) g->ForceSmile();
    const double start = engine::Time::time();
    while (engine::Time::time() - start < kSnapTime) {
        auto* g = target.Get();
        auto* rb = g ? g->rb.Get() : nullptr;
        if (!rb) co_return;
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
        rb->SetRotation(0);
        rb->SetPosition({rb->position().x, y});
        co_await engine::Wait::ForFixedUpdate();
    }
}

void FlipFlow::Glass_onDisabled() { Lose(); }

// Latches isLosing, so further tilt checks or stopper events during the fade start no second
// ending.
void FlipFlow::Lose() {
    auto* gc = GameController::Instance();
    if ((gc && (gc->IsRetrying() || gc->IsCompleted())) || isLosing) return;
    isLosing = true;
    std::weak_ptr<FlipFlow*> token = self_;
    // Copied by value, as the flow may be gone when the fade calls back.
    const int32_t finalScore = score.Value();
    PanelFade::Show([token, finalScore] {
        PanelFade::Hide();
        Steps().clearSpawnedObjects();
        auto* view = View();
        // A score above 0 is offered a revive with the level hidden; at 0 there is nothing to
        // carry over, so the scene is reloaded straight away.
        if (finalScore > 0) {
            if (auto* level = LevelController::Instance()) level->gameObject()->SetActive(false);
            if (view) view->ShowRevive();
            return;
        }
        if (view) view->TrackComplete();
        if (auto* home = MainController::Instance()) home->ReloadGameScene(kLevelClass, 1);
    });
}

}  // namespace veved::flows
