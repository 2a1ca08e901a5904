#pragma once
// The in-game consent screen "GDPR": four panels (introduction, settings introduction, the
// settings with an analytics and an advert switch, and the panel shown on a refusal), one shown
// at a time, only when the opener asks for one. The switches show the stored choice when the
// screen opens, and each change is stored and handed to the outside services at once.
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/singleton.h"
#include "menus/widgets/toggle_setting.h"

namespace veved {

class GDPRController : public brisvel::SceneSingleton<GDPRController> {
public:
    engine::Ref<engine::GameObject> panelIntro;
    engine::Ref<engine::GameObject> panelSettingsIntro;
    engine::Ref<engine::GameObject> panelSettings;
    engine::Ref<engine::GameObject> panelSad;
    engine::Ref<ToggleSetting> toggleAnalytics;
    engine::Ref<ToggleSetting> toggleAds;

    void ShowIntro();
    void ShowSettingsIntro();
    void ShowSettings();
    void ShowSad();
    void HideAll();
    // Closes when both switches are on, else shows the refusal panel.
    void AcceptNewSettings();
    // Both consents given, then closed.
    void AcceptAll();
    void Understand();
    void Back();

    void Start() override;

private:
    void Show(engine::GameObject* panel);
};

}  // namespace veved
