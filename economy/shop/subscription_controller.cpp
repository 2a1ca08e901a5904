/*
 * Shows the waiting daily coins and hints and pays them out on request. The amounts are written on
 * start and when the application resumes, while the claim buttons are rewritten every frame from
 * the application controller's unredeemed counts, so a button turns into a countdown by itself
 * after a claim. No count is kept here: the application controller holds them, and claiming goes
 * through its redeem calls.
 */
#include "economy/shop/subscription_controller.h"

#include <fmt/format.h>

#include "app/app_controller.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "economy/counters/panel_hints.h"
#include "economy/shop/shop_controller.h"
#include "engine/core/input.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "services/moxo_controller.h"
#include "services/tracker_clock.h"

namespace veved {

namespace tw = engine::tween;
using brisvel::Localization;
using brisvel::RemoteVars;

namespace {

int32_t Daily(const char* key) { return RemoteVars::Get<int32_t>("Plimbo_subscription", key); }

// A UI object gives the midpoint of its corners 0 and 2, another object its own position, and null
// a default point.
engine::Vec2 ScreenPointOf(const engine::Component* c) {
    if (!c) return {};
    if (auto* rt = engine::ui::RectOf(c->gameObject())) {
        const auto corners = rt->ScreenCorners();
        return (corners[0] + corners[2]) * 0.5f;
    }
    return c->gameObject()->position();
}

void NotReady() {
    auto* alert =
        PopupAlert::Create(Localization::GetText("vip"), Localization::GetText("vip_not_ready"));
    if (!alert) return;
    alert->AddAction(Localization::GetText("ok"), nullptr);
    alert->Show();
}

void Show(const engine::Ref<engine::GameObject>& obj, bool shown) {
    if (auto* o = obj.Get()) o->SetActive(shown);
}

}  // namespace

// For example, 3725 seconds give 3725 / 3600 = 1, 125 / 60 = 2 and 5, so "01:02:05".
std::string SubscriptionController::CountdownText(int64_t s) {
    if (s < 0) s = 0;
    return fmt::format("{:02}:{:02}:{:02}", s / 3600, (s % 3600) / 60, s % 60);
}

// Whole multiples only: 50 a day with 120 waiting gives 120 / 50 = 2 and "50x2", while 50 waiting
// gives plain "50". A daily amount of 0 skips the division and reads "0".
std::string SubscriptionController::AmountText(int32_t daily, int32_t waiting) {
    std::string text = std::to_string(daily);
    const int32_t multiple = daily != 0 ? waiting / daily : 0;
    if (multiple >= 2) text += "x" + std::to_string(multiple);
    return text;
}

void SubscriptionController::Start() { Refresh(); }

void SubscriptionController::OnApplicationPause(bool paused) {
    if (!paused) Refresh();
}

void SubscriptionController::Refresh() {
    if (auto* w = content.Get())
        tw::PunchScale(w, w->localScale() * 0.15f, 0.2f, 10, 1).SetEase(tw::Ease::OutBack);
    // Both icons start hidden; Update shows each one again once its count is above zero.
    Show(claimCoinsIcon, false);
    Show(claimHintsIcon, false);
    const int32_t coins = Daily("daily_coins"), hints = Daily("daily_hints");
    if (auto* t = rewardCoinsText.Get())
        t->text = AmountText(coins, AppController::GetUnredeemedSubscriptionRewardCoins());
    if (auto* t = rewardHintsText.Get())
        t->text = AmountText(hints, AppController::GetUnredeemedSubscriptionRewardHints());
    if (auto* t = rewardBonusCoinsText.Get())
        t->text = std::to_string(ShopController::BonusPercent()) + "%";
}

void SubscriptionController::Update() {
    const int32_t a = AppController::GetUnredeemedSubscriptionRewardCoins();
    const int32_t b = AppController::GetUnredeemedSubscriptionRewardHints();
    std::string countdown;
    // The countdown is needed as soon as one button has nothing to claim; with both claimable it
    // stays empty and unused. Without an application controller it reads "00:00:00".
    if (a <= 0 || b <= 0) {
        const auto* app = AppController::Instance();
        const int64_t ticks = app ? app->SubscriptionNextRedeemDuration() : 0;
        countdown = CountdownText(ticks / moxo::TrackerClock::kTicksPerSecond);
    }
    const std::string claim = Localization::ToUpper(Localization::GetText("claim"));
    if (auto* t = claimCoinsText.Get()) t->text = a > 0 ? claim : countdown;
    Show(claimCoinsIcon, a > 0);
    if (auto* t = claimHintsText.Get()) t->text = b > 0 ? claim : countdown;
    Show(claimHintsIcon, b > 0);
    if (engine::Input::GetBackUp()) Skip();
}

void SubscriptionController::ClaimCoins() {
    auto* app = AppController::Instance();
    // Redeeming comes first because it yields the amount to show. Zero or less ends in the alert,
    // with no effect and no save; otherwise progress is saved even when there is no effect
    // controller.
    const int32_t n = app ? app->RedeemSubscriptionRewardCoins() : 0;
    if (n <= 0) return NotReady();
    if (auto* fx = CurrencyEffectController::Instance())
        fx->SpawnCoins(n, ScreenPointOf(claimCoinsText.Get()), PanelCoins::Instance());
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
}

void SubscriptionController::ClaimHints() {
    auto* app = AppController::Instance();
    const int32_t n = app ? app->RedeemSubscriptionRewardHints() : 0;
    if (n <= 0) return NotReady();
    if (auto* fx = CurrencyEffectController::Instance())
        fx->SpawnHints(n, ScreenPointOf(claimHintsText.Get()), PanelHints::Instance());
    if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
}

void SubscriptionController::Skip() {
    // Reached from both the close button and the back key, so it first checks that the scene is
    // still loaded.
    if (Steps().isLoaded(scenes::kSubscription)) Steps().unload(scenes::kSubscription);
}

}  // namespace veved
