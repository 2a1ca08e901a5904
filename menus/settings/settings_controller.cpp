/*
 * Carries out the settings buttons by calling the sound, language, consent, cloud and link
 * services, then redraws the labels from what those services report. The screen keeps no copy of a
 * setting, so UpdateSoundUI has to follow each change. Start uncovers the screen, and Back covers
 * it again before the scene is unloaded.
 */
#include "menus/settings/settings_controller.h"

#include "app/app_controller.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "menus/navigation.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "menus/settings/gdpr_controller.h"
#include "platform/sdk/sdk.h"
#include "platform/url_opener.h"
#include "services/moxo_controller.h"
#include "services/telemetry_extension.h"

namespace veved {

using brisvel::Localization;
using moxo::MoxoController;

// The argument is the off state, so true gives "off". Mute flags can be passed as they are, while
// an enabled flag must be negated first.
std::string OnOffText(bool off) { return Localization::GetText(off ? "off" : "on"); }

namespace {

void SetText(engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (auto* t = label.Get()) t->text = text;
}

// Only the setting's name is put in capitals; the on or off word keeps the case of the language
// table.
std::string Switch(const char* id, bool off) {
    return Localization::ToUpper(Localization::GetText(id)) + ": " + OnOffText(off);
}

}  // namespace

void SettingsController::Start() {
    PanelFade::Hide();
    UpdateSoundUI();
    auto* services = MoxoController::Instance();
    // Without the service the privacy button stays hidden too.
    if (auto* b = buttonPrivacy.Get()) b->SetActive(services && services->IsGDPRApplicable());
    if (auto* p = panelSaveLoad.Get()) p->SetActive(false);
    SetText(optionsTitleText, brisvel::RemoteVars::Get<std::string>("testOptionsTitle"));
}

void SettingsController::Update() {
    if (engine::Input::GetBackUp()) Back();
}

void SettingsController::UpdateSoundUI() {
    SetText(musicText, Switch("music", MoxoController::IsMuted()));
    SetText(sfxText, Switch("音量", MoxoController::IsSFXMuted()));
    SetText(vibrationText, Switch("vibration", !MoxoController::IsVibrationEnabled()));
    SetText(languageText, Localization::GetText("language_name"));
}

// The state is read again after the toggle, so both the label and the tracked value show the new
// setting. Tracking takes true for on, the opposite of the mute flag.
void SettingsController::ToggleMusic() {
    MoxoController::ToggleMuteMusic();
    UpdateSoundUI();
    TelemetryExtension::TrackOptions("Music", !MoxoController::IsMuted());
}

void SettingsController::ToggleSFX() {
    MoxoController::ToggleMuteSFX();
    UpdateSoundUI();
    TelemetryExtension::TrackOptions("SFX", !MoxoController::IsSFXMuted());
}

void SettingsController::ToggleVibration() {
    MoxoController::ToggleVibration();
    UpdateSoundUI();
    TelemetryExtension::TrackOptions("Vibration", MoxoController::IsVibrationEnabled());
}

void SettingsController::ToggleLanguage() {
    Localization::NextLanguage();
    // The language changes even when the store is closed; only the saving is skipped.
    if (brisvel::SecurePrefs::IsInitialized())
        brisvel::SecurePrefs::SetString(AppController::PrefsLanguage,
                                        Localization::GetCurrentLanguageName());
    // These labels are composed by the controller, so they must be written again in the new
    // language.
    UpdateSoundUI();
}

void SettingsController::ShowGDPR() {
    platform::sdk::Mediation().ShowConsentFlow([](const std::optional<platform::sdk::AdError>& e) {
        if (e) engine::Log::Error(e->message);
    });
}

engine::Routine SettingsController::ShowGDPRSettings() {
    Steps().load(scenes::kGDPR);
    while (!GDPRController::Instance()) co_await engine::Wait::NextFrame();
    GDPRController::Instance()->ShowSettings();
}

void SettingsController::RateUs() {
    if (auto* app = AppController::Instance()) app->ShowRateUs(nullptr);
}

void SettingsController::LikeUs() { platform::Url::Open(likeUsUrl); }
void SettingsController::FollowUs() { platform::Url::Open(followUsUrl); }

void SettingsController::ToggleSaveLoad() {
    if (auto* p = panelSaveLoad.Get()) p->SetActive(!p->activeSelf());
}

void SettingsController::SaveProgress() {
    if (auto* app = AppController::Instance()) app->SaveToCloud();
}

void SettingsController::LoadProgress() {
    // The cloud load hangs on the confirming button alone. If no alert can be made, nothing is
    // loaded.
    auto* alert = PopupAlert::Create(Localization::GetText("load"),
                                     Localization::GetText("load_progress_confirm"));
    if (!alert) return;
    alert->AddAction(Localization::GetText("load"), [] {
        if (auto* app = AppController::Instance()) app->LoadFromCloud();
    });
    alert->AddAction(Localization::GetText("cancel"), nullptr);
    alert->Show();
}

void SettingsController::ShowTerms() {
    // A second tap must not put another copy of the terms on top.
    if (!Steps().isLoaded(scenes::kTOS)) Steps().load(scenes::kTOS);
}

void SettingsController::Back() {
    // The unload happens while the screen is covered. Hide is called first, but it only begins the
    // uncover, and the scene is unloaded in the same callback. A second Back during the cover has
    // its callback dropped by Show, and the lambda captures nothing from this controller.
    PanelFade::Show([] {
        PanelFade::Hide();
        if (Steps().isLoaded(scenes::kSettings)) Steps().unload(scenes::kSettings);
    });
}

}  // namespace veved
