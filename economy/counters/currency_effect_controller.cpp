/*
 * Turns a payment already made into a show of icons flying to a counter. Spawn makes the counter
 * hold back the whole amount, then gives each icon a two-part tween whose completion calls Land,
 * and each landing releases a share until nothing is held back. The callbacks of one flight share
 * a single Flight record, which lives as long as one of them still holds it. Controller, counter
 * and icons are reached through Refs there, because any of them may be destroyed while tweens
 * still run.
 */
#include "economy/counters/currency_effect_controller.h"

#include <algorithm>
#include <cmath>

#include "economy/counters/panel_currency.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/core/templates.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "framework/audio_manager.h"

namespace veved {

namespace tw = engine::tween;
using engine::Vec2;

// What the icons of one payment share. The target is a Ref, so a counter that goes away in
// mid-flight reads as null when the next icon lands.
struct CurrencyEffectController::Flight {
    engine::Ref<PanelCurrency> target;
    int32_t amount = 0;
    float amountF = 0;
    int32_t spawnCount = 0;
    int32_t landed = 0;
    float lerp = 0;
};

namespace {

void PlayOnce(const engine::AudioClipPtr& clip) {
    if (!clip) return;
    // A run without the sound service's template stays silent rather than failing the payment.
    engine::Log::Guarded("The counters' sound",
                         [&] { brisvel::AudioManager::Instance()->Play(clip); });
}

// The midpoint of two opposite screen corners is the centre of the icon wherever its pivot lies. A
// counter without an image is aimed at as a whole, and an object without a rectangle by its plain
// position.
Vec2 AimOf(const PanelCurrency& target) {
    const engine::GameObject* aim = target.image ? target.image->gameObject() : target.gameObject();
    if (auto* rt = engine::ui::RectOf(aim)) {
        auto c = rt->ScreenCorners();
        return (c[0] + c[2]) * 0.5f;
    }
    return aim->position();
}

}  // namespace

// Up to 10, each unit gets its own icon; above that the count goes by bands, so 7 gives 7 icons,
// 50 gives 5 and 1000 gives 15. Zero or a negative amount gives none.
int32_t CurrencyEffectController::IconCount(int32_t amount) {
    if (amount <= 10) return std::max(amount, 0);
    if (amount <= 100) return 5;
    if (amount <= 900) return 9;
    if (amount <= 5000) return 15;
    if (amount <= 11000) return 20;
    return 25;
}

void CurrencyEffectController::Start() {
    scaleFactor = float(engine::Screen::width()) / kReferenceWidth;
}

// Measured again each frame, so the scatter keeps its proportion when the screen width changes
// during play.
void CurrencyEffectController::Update() {
    scaleFactor = float(engine::Screen::width()) / kReferenceWidth;
}

Vec2 CurrencyEffectController::RandomInUnitCircle() {
    // Uniform over the disc: the radius goes with the square root.
    std::uniform_real_distribution<float> u(0, 1);
    // For example, a draw of 0.25 gives radius 0.5: a quarter of the points fall in the inner half
    // of the radius, which is also a quarter of the area.
    const float r = std::sqrt(u(rng_));
    const float a = u(rng_) * 2 * float(M_PI);
    return {r * std::cos(a), r * std::sin(a)};
}

void CurrencyEffectController::Spawn(const std::string& icon, int32_t count, Vec2 position,
                                     PanelCurrency* target) {
    if (count < 1 || !target || target->IsDestroyed()) return;
    auto flight = std::make_shared<Flight>();
    flight->target = target;
    flight->amount = count;
    flight->amountF = float(count);
    flight->spawnCount = IconCount(count);
    // The wallet has already risen, so the amount is held back before the counter's next refresh.
    // With 350 in the wallet after a payment of 100, the counter goes on showing 250.
    target->valueToBeAdded = count;
    PlayOnce(soundReward);
    ++running_;

    // Taken once for the whole flight: the icons head for where the counter stood at the start,
    // even if it moves later.
    const Vec2 aim = AimOf(*target);
    const float radius = scaleFactor * kScatterRadius;
    engine::Ref<CurrencyEffectController> self(this);
    for (int32_t i = 0; i < flight->spawnCount; ++i) {
        engine::GameObject* go = engine::Templates::Instantiate(icon, gameObject());
        if (!go) {
            // No icon to show: it lands at once, so the counter still ends exact.
            Land(flight);
            continue;
        }
        go->SetActive(true);
        go->SetPosition(position);
        // Later icons are slower in both parts, which spreads the landings. Icon 0 lands after 0.3
        // + 0.3 = 0.6 s, icon 4 after 0.5 + 0.42 = 0.92 s, so they arrive 0.08 s apart.
        const float k = float(i);
        auto seq = tw::NewSequence();
        seq.Append(
            tw::Move(go, position + RandomInUnitCircle() * radius, kBurstSeconds + kBurstStep * k)
                .SetEase(engine::tween::Ease::OutQuad));
        seq.Append(
            tw::Move(go, aim, kFlySeconds + kFlyStep * k).SetEase(engine::tween::Ease::InQuad));
        engine::Ref<engine::GameObject> ref(go);
        seq.SetUpdate(true).SetTarget(go).OnComplete([self, flight, ref] {
            if (auto* g = ref.Get()) engine::GameObject::Destroy(g);
            if (auto* s = self.Get()) s->Land(flight);
        });
    }
}

// Called once for each icon, whether it flew or could not be made. The count of landings goes on
// without a counter, so a flight whose target is gone still comes to its end.
void CurrencyEffectController::Land(const std::shared_ptr<Flight>& flight) {
    flight->landed += 1;
    PlayOnce(soundFinished);
    if (PanelCurrency* target = flight->target.Get()) {
        // Each landing releases an equal share. For 50 coins on 5 icons, two landings bring lerp
        // to 0.4, leaving 50 * 0.6 = 30 held back.
        flight->lerp += 1.0f / float(flight->spawnCount);
        const float left = 1 - std::clamp(flight->lerp, 0.0f, 1.0f);
        target->valueToBeAdded = int64_t(std::nearbyint(flight->amountF * left));
        // Adding up fractions such as 1/9 may stop just short of 1, so the last landing sets zero
        // outright.
        if (flight->landed >= flight->spawnCount) target->valueToBeAdded = 0;
    }
    if (flight->landed == flight->spawnCount) --running_;
}

// The label starts at scale zero so that it is not seen at full size before it grows. The hold is
// the delay of the fade, counted from the start: with 1.0 s of hold and 0.5 s of fade it is gone
// after 1.5 s.
void CurrencyEffectController::ShowLabel(const std::string& label, int32_t count, Vec2 position,
                                         engine::Color color) {
    engine::GameObject* go = engine::Templates::Instantiate(label, gameObject());
    if (!go) return;
    go->SetActive(true);
    go->SetLocalScale({0, 0});
    go->SetPosition(position);
    if (auto* text = go->GetComponentInChildren<engine::ui::Text>(true)) {
        text->text = "+" + std::to_string(count);
        text->color = color;
    }
    tw::Scale(go, 1.0f, kLabelGrowSeconds).SetEase(engine::tween::Ease::OutBack);
    // The fade works on a group, so a template without one is given one here.
    auto* group = go->GetComponent<engine::ui::CanvasGroup>();
    if (!group) group = go->AddComponent<engine::ui::CanvasGroup>();
    engine::Ref<engine::GameObject> ref(go);
    tw::Fade(group, 0, kLabelFadeSeconds)
        .SetDelay(kLabelHoldSeconds)
        .SetUpdate(true)
        .OnComplete([ref] {
            if (auto* g = ref.Get()) engine::GameObject::Destroy(g);
        });
}

void CurrencyEffectController::SpawnCoins(int32_t count, Vec2 position, PanelCurrency* target) {
    SpawnCoins(count, position, target, engine::Color::Black());
}

void CurrencyEffectController::SpawnCoins(int32_t count, Vec2 position, PanelCurrency* target,
                                          engine::Color color) {
    // Checked here as well as in Spawn, because ShowLabel would print any number it is given.
    if (count < 1) return;
    Spawn(coin, count, position, target);
    ShowLabel(panelCoins, count, position, color);
}

void CurrencyEffectController::SpawnHints(int32_t count, Vec2 position, PanelCurrency* target) {
    SpawnHints(count, position, target, engine::Color::Black());
}

void CurrencyEffectController::SpawnHints(int32_t count, Vec2 position, PanelCurrency* target,
                                          engine::Color color) {
    if (count < 1) return;
    Spawn(hint, count, position, target);
    ShowLabel(panelHints, count, position, color);
}

}  // namespace veved
