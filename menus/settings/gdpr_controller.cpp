/*
 * Sets the two consent switches from the stored choice, swaps the panels and unloads the scene.
 * Panel changes go through Show, which hides all four before it activates one, so two are never up
 * together.
 */
#include "menus/settings/gdpr_controller.h"

#include "engine/tween/tweens.h"
#include "menus/navigation.h"
#include "menus/scene_names.h"
#include "menus/settings/consent.h"

namespace veved {

void GDPRController::Start() {
    // The switches open on what the player chose before; showing them tells no one.
    if (auto* t = toggleAnalytics.Get()) {
        t->SetState(consent::Analytics(), false);
        t->onToggleChanged.Add([](bool on) { consent::SetAnalytics(on); });
    }
    if (auto* t = toggleAds.Get()) {
        t->SetState(consent::Ads(), false);
        t->onToggleChanged.Add([](bool on) { consent::SetAds(on); });
    }
}

void GDPRController::HideAll() {
    for (auto* p :
         {panelIntro.Get(), panelSettingsIntro.Get(), panelSettings.Get(), panelSad.Get()})
        if (p) p->SetActive(false);
}

void GDPRController::Show(engine::GameObject* panel) {
    HideAll();
    // A null panel leaves all of them hidden.
    if (!panel) return;
    panel->SetActive(true);
    engine::tween::PunchScale(panel, {0.15f, 0.15f}, 0.2f, 10, 1)
        .SetEase(engine::tween::Ease::OutBack);
}

void GDPRController::ShowIntro() { Show(panelIntro.Get()); }
void GDPRController::ShowSettingsIntro() { Show(panelSettingsIntro.Get()); }
void GDPRController::ShowSettings() { Show(panelSettings.Get()); }
void GDPRController::ShowSad() { Show(panelSad.Get()); }

void GDPRController::AcceptNewSettings() {
    // Nothing is saved here, as each switch stored its change when it was flipped. A missing
    // switch counts as a refusal.
    auto* a = toggleAnalytics.Get();
    auto* b = toggleAds.Get();
    if (a && b && a->IsOn() && b->IsOn()) Back();
    else ShowSad();
}

void GDPRController::AcceptAll() {
    consent::SetAnalytics(true);
    consent::SetAds(true);
    // The consents are already set above, so the switches are only redrawn, without notifying
    // their listeners.
    for (auto* t : {toggleAnalytics.Get(), toggleAds.Get()})
        if (t) t->SetState(true, false);
    Back();
}

void GDPRController::Understand() { Back(); }

void GDPRController::Back() {
    // The check makes a repeated call harmless once the scene is gone.
    if (Steps().isLoaded(scenes::kGDPR)) Steps().unload(scenes::kGDPR);
}

}  // namespace veved
