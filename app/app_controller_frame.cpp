// The application's work in every frame (the one bandit request of the run and its values, the
// back key's quit dialog, the server-day clock) and at pause and resume (the daily-bonus
// reminder).
#include <algorithm>
#include <chrono>
#include <string>

#include "app/app_controller.h"
#include "engine/core/application.h"
#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/rich_text.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "platform/sdk/notifications.h"
#include "services/bandit/mab_controller.h"
#include "services/live_ops.h"
#include "services/moxo_controller.h"

namespace veved {

using brisvel::Localization;
using brisvel::RemoteVars;
using moxo::MABController;
using moxo::MoxoController;

namespace {

void Verbose(const std::string& line) {
    if (auto* services = MoxoController::Instance()) services->VerboseLog(line);
}

bool ReadyForBanditRequest(const MoxoController* services) {
    return services && services->Attribution() && MABController::Instance() &&
           moxo::LiveOps::IsReady() && services->IsImportantSDKsInitialized() &&
           services->HasLoadedRemoteVars();
}

}  // namespace

void AppController::Update() {
    if (brisvel::SecurePrefs::IsInitialized()) {
        auto* services = MoxoController::Instance();
        if (!hasInitializedMABController && ReadyForBanditRequest(services)) {
            hasInitializedMABController = true;
            MABController::Instance()->SendRequest(MABController::INTERSTITIAL_EXPERIMENT_NAME);
        }
        if (!hasAppliedMABToRemoteVars && MABController::IsInitialized && services &&
            services->HasLoadedRemoteVars()) {
            hasAppliedMABToRemoteVars = true;
            Verbose("MAB has been Initialized, applying values to RemoteVars...");
            ApplyMABToRemoteVars();
        }
    }
    // Only on the home screen: a level or a screen on top answers the key itself. A box already
    // up is not stacked with a second one.
    if (engine::Input::GetBackUp() && engine::SceneManager::loadedCount() == 1 &&
        !PopupAlert::IsVisible())
        ShowQuitDialog();
    UpdateSubscriptionClock();
}

void AppController::ShowQuitDialog() {
    auto* alert =
        PopupAlert::Create(Localization::GetText("quit"), Localization::GetText("quit_confirm"));
    if (!alert) return;
    alert->AddAction(engine::ui::ToUpper(Localization::GetText("no")), [] {})
        ->AddAction(engine::ui::ToUpper(Localization::GetText("yes")),
                    [] {
                        if (auto* services = MoxoController::Instance()) services->SaveProgress();
                        engine::Application::Quit();
                    })
        ->Show();
}

void AppController::ApplyMABToRemoteVars() {
    auto reply = MABController::GetResults(MABController::INTERSTITIAL_EXPERIMENT_NAME);
    if (!reply || reply->status != "ok" || !reply->result) return;
    for (const auto& entry : *reply->result) {
        if (!entry.picks) continue;
        for (const auto& [key, pick] : *entry.picks) {
            if (key == "interstitial.cooldown") {
                const std::string unit = pick.value_unit.value_or("");
                int64_t seconds = 0;
                if (unit == "s") seconds = pick.value;
                else if (unit == "m") seconds = int64_t(pick.value) * 60;
                else continue;
                RemoteVars::ForceSet("ads", "interstitial_delay", seconds);
                Verbose("Forcing adsInterstitialDelay to " + std::to_string(seconds) + "s");
            } else if (key == "interstitial.level") {
                RemoteVars::ForceSet("interstitial", "min_level", pick.value);
                Verbose("Forcing interstitialMinLevel to " + std::to_string(pick.value));
            }
        }
    }
}

void AppController::OnApplicationPause(bool paused) {
    auto& notifications = platform::sdk::NotificationsService();
    if (!notifications.IsInitialized()) return;
    if (!paused) {
        notifications.CancelAllScheduled();
        notifications.DismissAllShown();
        UpdateSubscription(true);
        return;
    }
    UpdateSubscription(false);
    // Before the first good day reply, or once the next day has begun, there is no day ahead
    // to remind of: a reminder then would be for a time already past. A refresh running or
    // failed since the last good reply leaves that day's end where it was.
    if (updateSubscriptionLastUpdated == 0) return;
    const int64_t ticks = SubscriptionNextRedeemDuration();
    if (ticks <= 0) return;
    // A day reply far off the mark must not overflow the clock: no reminder is a year away.
    constexpr int64_t kMaxSeconds = 366 * 86400;
    const auto due = platform::sdk::NotificationClock::now() +
                     std::chrono::seconds(std::min(ticks / 10'000'000, kMaxSeconds));
    notifications.Schedule({.id = 0,
                            .title = ProductName,
                            .text = Localization::GetText(ReminderTextId),
                            .fireTime = due});
}

}  // namespace veved
