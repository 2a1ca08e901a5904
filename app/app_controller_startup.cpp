// The set-up once the store is loaded, and the remote switches.
#include <algorithm>
#include <cctype>
#include <random>

#include "app/app_controller.h"
#include "economy/cosmetics/cosmetics.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "events/events.h"
#include "framework/localization.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "platform/sdk/notifications.h"
#include "services/attribution_extension.h"

namespace veved {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;

namespace {

int DrawPlayerClass() {
    if (AppController::drawPlayerClass) return AppController::drawPlayerClass();
    static std::mt19937 rng{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 4)(rng);
}

int32_t RemoteInt(const std::string& id) {
    return RemoteVars::Has(id) ? RemoteVars::Get<int32_t>(id) : 0;
}

std::string RemoteText(const std::string& id) {
    return RemoteVars::Has(id) ? RemoteVars::Get<std::string>(id) : std::string();
}

// The seasonal event table, then the cosmetics catalogue, each registering its own remote
// variables after the defaults. A bad entry is an error line, not a stopped start-up.
void InitCatalogues() {
    engine::Log::Guarded("The event table", [] {
        if (!Events::IsInitialized()) Events::Init();
    });
    engine::Log::Guarded("The cosmetics catalogue", [] {
        if (!Cosmetics::IsInitialized()) Cosmetics::Init();
    });
}

// The reminder service of the pause and resume steps.
void InitNotifications() { platform::sdk::NotificationsService().Initialize({}); }

}  // namespace

void AppController::OnSecurePrefsInitialized() {
    // 1. One controller for the run.
    if (Instance() && Instance() != this) {
        engine::GameObject::Destroy(gameObject());
        return;
    }
    engine::GameObject::DontDestroyOnLoad(gameObject());
    // 2. The coin balance.
    if (!SecurePrefs::HasKey(PrefsCoins)) {
        SecurePrefs::AddLong(PrefsCoins, 0);
        coinsCache = 0;
    }
    // 3. The player class, once per install; a player with progress by then is an old user.
    if (!SecurePrefs::HasKey(PrefsPlayerClass)) {
        const int drawn = std::clamp(DrawPlayerClass(), 0, 4);
        SecurePrefs::SetString(PrefsPlayerClass, kPlayerClasses[drawn]);
        if (CurrentLevel() >= 2) isOldUser = 1;
    }
    // 4. The launch counter.
    SecurePrefs::AddLong(PrefsSessionOrder, 1);
    // 5. A working list until step 12 builds the real one.
    mainLevelList = controlLevelList;
    // 6 and 7. The defaults, then the forced cosmetic windows.
    RegisterRemoteDefaults();
    // 8.
    InitCatalogues();
    // 9. Received notifications are not the game's business; ids count up from 0.
    InitNotifications();
    // 10. The stored language, else the device's (then stored).
    brisvel::Localization::ApplySavedLanguage();
    // 11.
    moxo::AttributionExtension::Init();
    // 12.
    ValidateMainLevelList();
    HookAnalytics();
}

int64_t AppController::SessionOrder() {
    return SecurePrefs::IsInitialized() ? SecurePrefs::GetLong(PrefsSessionOrder) : 0;
}

bool AppController::IsChallengeEnabled() {
    return RemoteInt(RemoteVars::ConvertLegacyId("ui", "challenge_enabled")) == 1;
}

bool AppController::IsFillBonusEnabled() { return RemoteText("fillBonus") == "1"; }

bool AppController::IsNewMenuActive() { return RemoteInt("HomeScreen") == 1; }

bool AppController::IsBossLevelEnabled() { return RemoteInt("BossLevel_enabled") == 1; }

bool AppController::IsRaceEnabled() { return RemoteInt("raceEnabled") == 1; }

std::string AppController::LevelVariant() {
    std::string s = RemoteText("levelVariant");
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace veved
