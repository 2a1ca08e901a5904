/*
 * Refreshes the place about once a second and switches to the finished look when the time is up. A
 * tap leads to the progress panel, or to the waiting result behind a fade, which hides the tapped
 * object.
 */
#include "economy/race/race_floating_button.h"

#include "economy/race/race_controller.h"
#include "economy/race/race_timer_controller.h"
#include "engine/core/time.h"
#include "menus/panel_fade.h"
#include "services/moxo_controller.h"

namespace veved {

void RaceFloatingButton::Start() {
    if (auto* p = particle.Get()) p->SetActive(false);
    if (auto* b = buttonFinished.Get()) b->SetActive(false);
    UpdateUI(true);
}

void RaceFloatingButton::Update() { UpdateUI(false); }

void RaceFloatingButton::UpdateUI(bool force) {
    const float now = float(engine::Time::unscaledTime());
    // Unscaled time keeps the refresh going while the game's time scale is zero; Start forces the
    // first one.
    if (!force && now - lastUpdated < 1) return;
    if (auto* race = RaceController::Instance()) {
        // Without a record the rank would be 0, so the old text is left standing.
        if (race->PlayerLevels())
            if (auto* t = rankText.Get()) t->text = std::to_string(race->GetCurrentRank());
        if (RaceController::TimeLeft() == 0) {
            if (auto* t = timer.Get()) t->gameObject()->SetActive(false);
            if (auto* p = particle.Get()) p->SetActive(true);
            if (auto* b = buttonFinished.Get()) b->SetActive(true);
        }
    }
    lastUpdated = now;
}

void RaceFloatingButton::OnClick() { OpenRaceFromButton(gameObject()); }

void OpenRaceFromButton(engine::GameObject* self) {
    auto* race = RaceController::Instance();
    if (!race) return;
    if (!RaceController::HasResult()) return race->ShowPanelProgress();
    engine::Ref<RaceController> raceRef = race;
    engine::Ref<engine::GameObject> selfRef = self;
    moxo::MoxoController::DisableInput();
    PanelFade::Show([raceRef, selfRef] {
        moxo::MoxoController::EnableInput();
        // Checked again because the result may have been claimed, or the controller destroyed,
        // while the screen was being covered.
        if (auto* r = raceRef.Get(); r && RaceController::HasResult())
            r->ShowPanelResultImmediately(false);
        PanelFade::Hide();
        if (auto* s = selfRef.Get()) s->SetActive(false);
    });
}

}  // namespace veved
