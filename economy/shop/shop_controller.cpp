/*
 * Runs the shop page from load to close: Awake picks the tab, Start fills the labels, and Update
 * watches for the first sight of an offer button and for the back key. WatchVideo adds the reward
 * to the balance inside the advert's callback while valueToBeAdded holds it back on the counter,
 * so the alert's button or a fallback has to release that hold. Callbacks that can outlive the
 * page look up shared instances instead of using the page itself.
 */
#include "economy/shop/shop_controller.h"

#include <algorithm>

#include "app/app_controller.h"
#include "economy/coin_multiplier.h"
#include "economy/counters/currency_effect_controller.h"
#include "economy/counters/panel_coins.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "services/moxo_controller.h"

namespace veved {

using brisvel::Localization;
using brisvel::RemoteVars;
using brisvel::SecurePrefs;

namespace {

void Count(const char* key) {
    // Counts made before the store is ready are dropped.
    if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong(key, 1);
}

}  // namespace

int32_t ShopController::FreeCoinsReward() {
    return MultiplyCoins(RemoteVars::Get<int32_t>("shopRVReward"), AppController::CoinMultiplier());
}

int32_t ShopController::BonusPercent() {
    const float m = RemoteVars::Get<float>("Plimbo_subscription", "coins_multiplier");
    // Rounding matters: a float holds 1.15 as slightly less, and cutting off the fraction would
    // show 14 instead of 15.
    return int32_t(std::nearbyint((m - 1.0f) * 100.0f));
}

void ShopController::Awake() {
    if (auto* tabs = tabGroup.Get()) tabs->activeTab = currentTabIndex;
    // The index is static and outlives the page, so it is cleared to let the next shop open on tab
    // 0 unless the opener picks another.
    currentTabIndex = 0;
}

void ShopController::Start() {
    PanelFade::Hide();
    const std::string label = Localization::ToUpper(Localization::GetText(
        "plus_coins", {{"0", std::to_string(RemoteVars::Get<int32_t>("shopRVReward"))}}));
    for (auto& ref : watchVideoRewardText)
        if (auto* t = ref.Get()) t->text = label;
    const auto daily = [](const char* key) {
        return std::to_string(RemoteVars::Get<int32_t>("Plimbo_subscription", key));
    };
    if (auto* t = perkRewardCoinsText.Get()) t->text = daily("daily_coins");
    if (auto* t = perkRewardHintsText.Get()) t->text = daily("daily_hints");
    if (auto* t = perkBonusCoinsText.Get()) t->text = "+" + std::to_string(BonusPercent()) + "%";
    // The publisher's shop-entered event has no call in our analytics stand-in yet.
    CheckButtonSeen();
}

void ShopController::Update() {
    CheckButtonSeen();
    if (engine::Input::GetBackUp()) Back();
}

void ShopController::CheckButtonSeen() {
    if (isButtonWatchVideoVisible) return;
    const float height = float(engine::Screen::height());
    for (auto& ref : buttonWatchVideo) {
        auto* rt = ref.Get();
        if (!rt) continue;
        const auto corners = rt->ScreenCorners();
        float low = corners[0].y, high = corners[0].y;
        for (const auto& c : corners) {
            low = std::min(low, c.y);
            high = std::max(high, c.y);
        }
        // Only the vertical span is tested, and touching an edge is enough: on a screen 1920 high,
        // -40 to 30 counts as seen, 1950 to 2020 does not.
        if (high < 0 || low > height) continue;
        isButtonWatchVideoVisible = true;
        Count(AppController::TkStoreVideoIcon);
        return;
    }
}

void ShopController::WatchVideo() {
    // A tap proves the offer was seen, so the icon count is caught up first and a push is not
    // counted without it.
    if (!isButtonWatchVideoVisible) {
        isButtonWatchVideoVisible = true;
        Count(AppController::TkStoreVideoIcon);
    }
    // Fixed before the advert and captured by value, so the balance, the alert and the record use
    // the same amount even if the multiplier changes meanwhile.
    const int32_t reward = FreeCoinsReward();
    Count(AppController::TkStoreVideoPush);
    auto* app = AppController::Instance();
    if (!app) return;
    app->ShowRewardedAd(
        "ShopController.WatchVideo",
        [reward]() -> std::optional<platform::sdk::RewardRecord> {
            if (auto* a = AppController::Instance()) a->AddCoins(reward, "watch_video");
            // No counter on screen (the shop closed under the advert): nothing to hold back,
            // the balance already shows the coins.
            if (auto* counter = PanelCoins::Instance()) counter->valueToBeAdded = reward;
            if (auto* alert = PopupAlert::Create(
                    Localization::GetText("reward"),
                    Localization::GetText("reward_watch_video", {{"0", std::to_string(reward)}}))) {
                alert->AddAction(Localization::GetText("ok"), [reward] {
                    // Both are looked up at the tap, since either may be gone by then; without the
                    // effect the hold is simply lifted.
                    auto* fx = CurrencyEffectController::Instance();
                    auto* counter = PanelCoins::Instance();
                    if (fx && counter)
                        fx->SpawnCoins(reward, engine::Input::pointerPosition(), counter);
                    else if (counter) counter->valueToBeAdded = 0;
                });
                alert->Show();
            } else if (auto* counter = PanelCoins::Instance()) {
                counter->valueToBeAdded = 0;  // no alert to release it
            }
            Count(AppController::TkStoreVideoWatch);
            if (auto* services = moxo::MoxoController::Instance()) services->SaveProgress();
            platform::sdk::RewardRecord record;
            record.name = "shop_free_coins";
            record.products.push_back({"coin", "coin", reward});
            return record;
        },
        {.quantity = reward});
}

void ShopController::Back() {
    // Update keeps running during the fade, so a second back press must not start another close.
    if (closing_) return;
    closing_ = true;
    // The page may be gone after the unload, so the callback captures nothing from it.
    PanelFade::Show([] {
        PanelFade::Hide();
        if (Steps().isLoaded(scenes::kShop)) Steps().unload(scenes::kShop);
        if (auto* app = AppController::Instance()) app->isShopOpen = false;
    });
}

}  // namespace veved
