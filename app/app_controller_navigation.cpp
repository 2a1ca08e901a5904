// The overlay screens opened behind the fade, the press feedback of every game button, the
// level services, the countdown text and the cloud copy of the store.
#include <fmt/format.h>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "economy/shop/shop_controller.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "framework/wait.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "services/cloud_prefs.h"
#include "services/moxo_controller.h"
#include "simulation/items/freeze_item.h"
#include "simulation/items/ice.h"
#include "simulation/items/pipe.h"
#include "simulation/veved_camera.h"

namespace veved {

using brisvel::Localization;
using brisvel::SecurePrefs;

namespace {

// The store page the rate dialog opens (a build setting of the app).
constexpr const char* kStoreAppId = "com.veved.game";

// A screen a later part of the game brings: until it is registered the call only says so, so
// no fade is left over the screen.
bool ScreenExists(const char* scene) {
    if (engine::SceneManager::IsRegistered(scene)) return true;
    engine::Log::Info(std::string("The screen \"") + scene + "\" is not in the game yet.");
    return false;
}

// Input locked, the screen covered, then input back and the scene on top.
void OpenBehindFade(const char* scene, std::function<void()> beforeLoad = nullptr) {
    if (!ScreenExists(scene)) return;
    Steps().disableInput();
    PanelFade::Show([scene, beforeLoad] {
        Steps().enableInput();
        if (beforeLoad) beforeLoad();
        Steps().load(scene);
    });
}

void Reopen(const char* scene) {
    if (!ScreenExists(scene)) return;
    if (Steps().isLoaded(scene)) Steps().unload(scene);
    Steps().load(scene);
}

void Alert(const std::string& title, const std::string& message,
           std::function<void()> onOk = nullptr) {
    auto* alert = PopupAlert::Create(Localization::GetText(title), Localization::GetText(message));
    if (!alert) return;
    alert->AddAction(Localization::GetText("ok"), std::move(onOk));
    alert->Show();
}

}  // namespace

void AppController::OpenShop() {
    if (!ScreenExists(scenes::kShop)) return;
    // Taken here, not once the screen is covered, so a second quick tap cannot load a second
    // shop; a flag left by an opening whose cover was dropped (no shop, no fade) is stale.
    if (isShopOpen && (Steps().isLoaded(scenes::kShop) || PanelFade::IsFading())) {
        engine::Log::Info("The shop is already open.");
        return;
    }
    isShopOpen = true;
    if (SecurePrefs::IsInitialized()) SecurePrefs::AddLong(TkOpenStore, 1);
    OpenBehindFade(scenes::kShop, [] {
        if (ShopController::currentTabIndex == 0) ShopController::currentTabIndex = 1;
    });
}

void AppController::OpenCosmetic() { OpenBehindFade(scenes::kCosmetic); }
void AppController::OpenSettings() { OpenBehindFade(scenes::kSettings); }
void AppController::OpenChallenge() { OpenBehindFade(scenes::kChallenge); }
void AppController::NewGacha() { Reopen(scenes::kGacha); }
void AppController::NewGachaBall() { Reopen(scenes::kGachaBall); }

void AppController::ShowNotEnoughCoins(std::function<void()> callback) {
    if (!ScreenExists(scenes::kNotEnoughCoins)) return;
    Steps().load(scenes::kNotEnoughCoins);
    // The popup's controller takes the callback once it is up; it comes with the popup.
    (void)callback;
}

void AppController::ShowRateUs(std::function<void(bool)> callback) {
    auto* services = moxo::MoxoController::Instance();
    if (!services) return;
    auto answer = [callback](std::optional<bool> stored, bool result) {
        if (stored && SecurePrefs::IsInitialized()) SecurePrefs::SetBool(PrefsRate, *stored);
        if (callback) callback(result);
    };
    services->ShowRateUs(
        kStoreAppId, Localization::GetText("rate_us_title"),
        Localization::GetText("rate_us_content"), Localization::GetText("rate_us_rate_now"),
        Localization::GetText("rate_us_decline"), Localization::GetText("rate_us_remind"),
        [answer] { answer(true, true); }, [answer] { answer(true, true); },
        [answer] { answer(false, false); }, [answer] { answer(std::nullopt, false); });
}

void AppController::OnButtonExClicked(engine::GameObject* button) {
    if (!button) return;
    // A second press while the first punch runs only clicks.
    if (!engine::tween::IsTweening(button)) {
        const engine::Vec2 scale = button->localScale();
        engine::tween::PunchScale(button, scale * -0.15f, 0.2f, 1, 1)
            .SetUpdate(true)
            .SetTarget(button);
    }
    if (soundClick) {
        if (auto* audio = brisvel::AudioManager::Instance()) audio->Play(soundClick);
    }
}

void AppController::ApplyVevedColor() {
    const engine::Color color = Cosmetics::GetUsedVeved().color;
    if (auto* cam = VevedCamera::Instance()) cam->SetColor(color);
    items::Ice::color = color;
}

void AppController::ClearSpawnedObjects() {
    items::Pipe::ClearWaters();
    items::FreezeItem::ClearIces();
}

void AppController::ForceNewUX() {
    brisvel::RemoteVars::ForceSet("HomeScreen", int32_t(1));
    brisvel::RemoteVars::ForceSet("interstitial", "min_level", int32_t(4));
    if (auto* services = moxo::MoxoController::Instance()) {
        services->onRemoteVarsUpdated.Raise();
        services->SaveProgress();
    }
}

std::string AppController::SecondsToTimer(int64_t seconds) {
    if (seconds <= 60) return std::to_string(seconds) + "s";
    const int64_t h = (seconds % 86400) / 3600;
    const int64_t m = (seconds % 3600) / 60;
    const int64_t s = seconds % 60;
    return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

void AppController::SaveToCloud() {
    if (!SecurePrefs::IsInitialized()) return;
    if (auto block = SecurePrefs::Serialize())
        moxo::CloudPrefs::SetBytes(CloudDataPrefsKey, *block);
    if (moxo::CloudPrefs::Synchronize()) Alert("save", "cloud_save_success");
    else Alert("error", "cloud_save_error");
}

bool AppController::ReplaceStoreWithBlock(const std::vector<uint8_t>& block, std::string* reason) {
    // Read aside first: a block that does not decipher must not empty the store.
    if (!SecurePrefs::DeserializeToDictionary(block)) {
        if (reason) *reason = "the block does not decipher";
        return false;
    }
    coinsCache = -1;
    const auto before = SecurePrefs::Serialize();
    if (SecurePrefs::Deserialize(block, reason)) return true;
    if (before) SecurePrefs::Deserialize(*before);
    return false;
}

void AppController::LoadFromCloud() {
    if (!SecurePrefs::IsInitialized()) return;
    auto block = moxo::CloudPrefs::GetBytes(CloudDataPrefsKey);
    if (!block || block->empty()) {
        Alert("Load", "cloud_load_no_data");
        return;
    }
    engine::Ref<AppController> self(this);
    Alert("Load", "cloud_load_success", [self, data = *block] {
        auto* app = self.Get();
        if (!app) return;
        std::string reason;
        if (!app->ReplaceStoreWithBlock(data, &reason)) {
            engine::Log::Error("Error parsing save file: " + reason);
            return;
        }
        PanelFade::Show([] { engine::SceneManager::LoadScene(scenes::kMain, false); });
    });
}

}  // namespace veved
