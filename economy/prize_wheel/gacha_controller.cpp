/*
 * Runs one turn of the prize wheel, from the random starting angle to the payment and the offers
 * after it. Spin starts a routine that draws a plan, animates the wheel, pays the prize, records
 * and saves it, then reveals the buttons. The sector comes from the plan rather than from the
 * resting picture, so the angle formulas and the prize tables must agree. Coins and hints stay
 * stored after payment because the advert request and the double-up reuse them. Global input is
 * disabled during the spin and must be enabled again on either way out.
 */
#include "economy/prize_wheel/gacha_controller.h"

#include <cmath>
#include <utility>

#include "app/advert_placements.h"
#include "app/app_controller.h"
#include "economy/coin_multiplier.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "economy/counters/panel_hints.h"
#include "engine/core/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/audio_manager.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "framework/wait.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"

namespace veved {

namespace tw = engine::tween;
using brisvel::RemoteVars;
using brisvel::SecurePrefs;

namespace {

int32_t RemoteInt(const char* collection, const char* key, int32_t fallback) {
    const std::string id = RemoteVars::ConvertLegacyId(collection, key);
    return RemoteVars::Has(id) ? RemoteVars::Get<int32_t>(id) : fallback;
}

// The scene builder reads the same remote value for the sector labels, so key and fallback must
// match there, or the wheel would show other prizes than it pays.
int32_t PrizeType() { return RemoteInt("free_prize", "prize_type", 0); }

// fmod keeps the sign of its input, so -30 becomes 330 after the correction. A tiny negative angle
// can round up to exactly 360 when 360 is added; the last line turns that into 0 to keep the range
// half open.
float Normalized(float degrees) {
    float z = std::fmod(degrees, 360.0f);
    if (z < 0) z += 360.0f;
    return z >= 360.0f ? 0.0f : z;
}

// Both halves meet at 0.5: 16 * 0.5^5 = 0.5 and 1 - 1^5 / 2 = 0.5. The curve starts at 0 and ends
// at 1, so the full planned rotation is reached.
float InOutQuint(float t) {
    return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
}

void Save() {
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
}

void AddLong(const char* key) {
    if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong(key, 1);
}

}  // namespace

// Each entry holds either coins or hints, never both, and callers rely on that when they choose
// one kind. The fallback equals sector 2 of both tables, the sector where ForcedRange's default
// stops.
GachaController::Prize GachaController::PrizeOf(int32_t sector, int32_t prizeType) {
    static constexpr Prize first[kSectors] = {{0, 1},   {150, 0}, {50, 0}, {0, 3},
                                              {250, 0}, {100, 0}, {25, 0}};
    static constexpr Prize second[kSectors] = {{0, 1},  {90, 0},  {50, 0}, {30, 0},
                                               {20, 0}, {100, 0}, {5, 0}};
    if (sector < 0 || sector >= kSectors) return {50, 0};
    return prizeType == 1 ? second[sector] : first[sector];
}

// The wheel ends at -(start + r), so the sectors count down as m grows. With start 100 and r 300,
// m is 40 and the result 6; the wheel rests at 320, and 320 / 51.43 also gives 6.
int32_t GachaController::RandomSector(int32_t start, float r) {
    const float m = std::fmod(r + float(start), 360.0f);
    return 6 - int32_t(std::floor(m / kSectorDegrees));
}

std::pair<float, float> GachaController::ForcedRange(int32_t p) {
    switch (p) {
        case 0:
            return {10, 40};
        case 1:
            return {60, 90};
        case 3:
            return {160, 190};
        case 4:
            return {210, 240};
        case 5:
            return {-90, -60};
        case 6:
            return {-40, -10};
        default:
            return {110, 140};
    }
}

int32_t GachaController::SectorAt(float z) {
    const int32_t k = int32_t(std::floor(Normalized(z) / (360.0f / kSectors)));
    return k < kSectors ? k : kSectors - 1;
}

// One generator serves all wheels and also the tick volumes, so the number of ticks in a spin
// shifts later draws.
std::mt19937& GachaController::Rng() {
    static std::mt19937 rng{std::random_device{}()};
    return rng;
}

// The draws come in a fixed order: angle, turns, the forced angle if needed, then duration. The
// first angle is drawn even for a forced spin; reordering changes the outcome for a given seed.
GachaController::Plan GachaController::PlanSpin(int32_t start, std::mt19937& rng) {
    Plan plan;
    const float r = std::uniform_real_distribution<float>(0, 360)(rng);
    const int32_t turns = std::uniform_int_distribution<int32_t>(8, 9)(rng);
    plan.rotation = -(r + 360.0f * float(turns));
    const bool forced = SecurePrefs::IsInitialized() && !SecurePrefs::GetBool(PrefsTutorial);
    if (forced) {
        const int32_t p = RemoteInt("tutorial_free_prize", "prize_index", 2);
        auto [low, high] = ForcedRange(p);
        const float a = std::uniform_real_distribution<float>(low, high)(rng);
        // Adding start cancels the wheel's initial -start. With start 100, a 20 and 8 turns the
        // rotation is -2760, the wheel ends at -2860, and that is 20 after whole turns.
        plan.rotation = float(start) + a - 360.0f * float(turns);
        plan.sector = p;
        plan.forced = true;
    } else {
        plan.sector = RandomSector(start, r);
    }
    plan.duration = std::uniform_real_distribution<float>(5, 7)(rng);
    return plan;
}

void GachaController::Start() {
    startRotation = std::uniform_int_distribution<int32_t>(0, 359)(Rng());
    if (auto* w = wheel.Get()) w->SetLocalRotation(-float(startRotation));
    for (auto* b : {buttonSpinAgain.Get(), buttonDoubleUp.Get(), buttonSkip.Get()}) {
        if (!b) continue;
        b->SetActive(false);
        b->SetLocalScale({0, 0});
    }
    isDoubleUp = RemoteInt("ads", "double_up", 0) == 1;
    // True before any spin runs: it blocks the back key until SpinRoutine has shown the skip
    // button.
    isSpinning = true;
}

void GachaController::Update() {
    if (engine::Input::GetBackUp() && !isSpinning) Skip();
}

// started_ is not reset, so a controller spins once and another spin needs a new wheel.
// inputLocked_ remembers that this object owes an EnableInput.
void GachaController::Spin() {
    if (started_) return;
    started_ = true;
    moxo::MoxoController::DisableInput();
    inputLocked_ = true;
    StartRoutine(SpinRoutine());
}

engine::Routine GachaController::SpinRoutine() {
    co_await brisvel::Wait::For(0.3f);
    if (auto* b = buttonSpin.Get()) {
        tw::Complete(b);
        tw::Scale(b, 0.0f, 0.2f);
    }
    auto* w = wheel.Get();
    tickCounter_ = 0;
    lastAngle_ = w ? Normalized(w->localRotation()) : 0;
    const Plan plan = PlanSpin(startRotation, Rng());
    spinFrom_ = w ? w->localRotation() : 0;
    spinBy_ = plan.rotation;
    progress_ = 0;
    // The tween drives plain progress and InOutQuint shapes it, so the tween's own ease must stay
    // linear or the easing would apply twice. Each angle is computed from spinFrom_, so no error
    // builds up.
    spin_ = tw::To([this] { return progress_; },
                   [this](float v) {
                       progress_ = v;
                       if (auto* w = wheel.Get())
                           w->SetLocalRotation(spinFrom_ + spinBy_ * InOutQuint(v));
                       Tick();
                   },
                   1.0f, plan.duration)
                .SetEase(tw::Ease::Linear)
                .SetTarget(gameObject());
    const Prize prize = PrizeOf(plan.sector, PrizeType());
    coins = prize.coins;
    hints = prize.hints;
    // A tween that was stopped also ends the wait; the next line then sets the exact final angle,
    // so payment goes ahead either way.
    co_await engine::Wait::Until([this] { return !spin_.IsActive() || spin_.IsComplete(); });
    if (auto* w = wheel.Get()) w->SetLocalRotation(spinFrom_ + spinBy_);
    // The multiplied amount is stored back, so the double-up pays it again and the advert request
    // reports it. Hints are not multiplied.
    if (coins > 0) {
        if (auto* app = AppController::Instance())
            coins = MultiplyCoins(coins, app->CoinMultiplier());
    }
    PayOut(false);
    // Set after the payment and before the save, so one save covers both and later spins are no
    // longer forced.
    SecurePrefs::SetBool(PrefsTutorial, true);
    Save();
    paid_ = true;
    inputLocked_ = false;
    moxo::MoxoController::EnableInput();
    co_await brisvel::Wait::For(1.5f);
    ShowButton(isDoubleUp ? buttonDoubleUp : buttonSpinAgain);
    co_await brisvel::Wait::For(1.0f);
    ShowButton(buttonSkip);
    isSpinning = false;
}

void GachaController::Tick() {
    auto* w = wheel.Get();
    if (!w) return;
    const float angle = Normalized(w->localRotation());
    tickCounter_ += std::fabs(angle - lastAngle_);
    lastAngle_ = angle;
    // The counter restarts at zero and drops any excess: steps of 30 and 30 give one sound, not a
    // carry of 10. The sounds follow distance turned, not sector edges.
    if (tickCounter_ >= 50) {
        const float volume = std::uniform_real_distribution<float>(0.5f, 1.0f)(Rng());
        if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(soundSpin, volume);
        tickCounter_ = 0;
    }
}

// Pays the stored amounts whichever value is passed. The balance changes first; the flying effect
// is optional and starts from the wheel's centre, the midpoint of two opposite corners.
void GachaController::PayOut(bool again) {
    (void)again;
    auto* app = AppController::Instance();
    if (!app) return;
    engine::Vec2 at{};
    if (auto* w = wheel.Get())
        if (auto* rt = w->GetComponent<engine::ui::RectTransform>()) {
            auto c = rt->ScreenCorners();
            at = (c[0] + c[2]) * 0.5f;
        }
    auto* fx = CurrencyEffectController::Instance();
    if (hints > 0) {
        app->AddHints(hints, "spin");
        if (fx) fx->SpawnHints(hints, at, PanelHints::Instance(), engine::Color::White());
    }
    if (coins > 0) {
        app->AddCoins(coins, "spin");
        if (fx) fx->SpawnCoins(coins, at, PanelCoins::Instance(), engine::Color::White());
    }
    app->UpdateOAPlayerData();
}

void GachaController::ShowButton(const engine::Ref<engine::GameObject>& button) {
    auto* b = button.Get();
    if (!b) return;
    b->SetActive(true);
    b->SetLocalScale({0, 0});
    tw::Scale(b, 1.0f, 0.2f).SetEase(tw::Ease::OutBack);
}

AdvertRequest GachaController::SpinAgainRequest() const {
    const auto* row = FindAdvertPlacement("GachaController.SpinAgain");
    auto* app = AppController::Instance();
    if (!row || !app) return {};
    AdvertPlacementContext context = app->CurrentPlacementContext();
    // The home screen's free spin runs with no level loaded: the level is the current one.
    if (!GameController::Instance()) context.sessionLevel = AppController::CurrentLevel();
    AdvertPlacementArgs args;
    args.resourceName = coins > 0 ? "coin" : "hint";
    args.quantity = coins > 0 ? coins : hints;
    args.oaPlacement = isDoubleUp ? "gacha_double_up" : "spin_again";
    return ResolveAdvertPlacement(*row, context, args);
}

// Handles both offer buttons; isDoubleUp decides which offer applies, and it is read again when
// the reward arrives.
void GachaController::SpinAgain() {
    auto* app = AppController::Instance();
    if (!app) return;
    AddLong(AppController::TkSpinWheelAgainPush);
    AdvertRequest request = SpinAgainRequest();
    engine::Ref<GachaController> self(this);
    app->ShowRewardedAd(
        [self]() -> std::optional<platform::sdk::RewardRecord> {
            // The wheel may be gone by the time the advert ends, so the handle is resolved again
            // before use.
            auto* s = self.Get();
            auto* app = AppController::Instance();
            if (!s || !app) return std::nullopt;
            if (auto* b = s->buttonDoubleUp.Get()) b->SetActive(false);
            if (!s->isDoubleUp) {
                AddLong(AppController::TkSpinWheelAgainWatch);
                app->NewGacha();
                return std::nullopt;
            }
            s->PayOut(true);
            Save();
            // Cleared after paying, so the double-up is granted once and the next press of the
            // shared handler buys a new wheel.
            s->isDoubleUp = false;
            s->ShowButton(s->buttonSpinAgain);
            AddLong(AppController::TkSpinWheelAgainWatch);
            platform::sdk::RewardRecord record{"gacha_double_up", {}};
            if (s->coins > 0) record.products.push_back({"coin", "coin", s->coins});
            if (s->hints > 0) record.products.push_back({"hint", "booster", s->hints});
            return record;
        },
        request.tracking, request.source, request.mediationPlacement, request.oaPlacement,
        request.parameters);
}

void GachaController::Skip() {
    if (Steps().isLoaded(scenes::kGacha)) Steps().unload(scenes::kGacha);
}

// Covers a wheel destroyed in mid-spin, which would otherwise leave input disabled for the rest of
// the app.
void GachaController::OnDestroy() {
    if (inputLocked_) moxo::MoxoController::EnableInput();
    inputLocked_ = false;
}

}  // namespace veved
