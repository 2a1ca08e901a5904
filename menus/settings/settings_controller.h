#pragma once
// The settings screen "Settings", loaded on top of the home screen behind the fade: the music,
// sound and vibration switches, the language switch, the privacy button (only for players under
// the consent rules), rating, the publisher's two pages, the cloud save and load, the terms and
// a label a remote variable sets. The back key closes it behind the fade.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/text.h"

namespace veved {

class SettingsController : public engine::Component {
public:
    // The publisher's pages, one per button.
    static inline std::string likeUsUrl = "https://veved.example/like";
    static inline std::string followUsUrl = "https://veved.example/follow";

    engine::Ref<engine::ui::Text> musicText;
    engine::Ref<engine::ui::Text> sfxText;
    engine::Ref<engine::ui::Text> vibrationText;
    engine::Ref<engine::ui::Text> languageText;
    engine::Ref<engine::GameObject> buttonPrivacy;
    engine::Ref<engine::GameObject> panelSaveLoad;
    engine::Ref<engine::ui::Text> optionsTitleText;

    void UpdateSoundUI();
    void ToggleMusic();
    void ToggleSFX();
    void ToggleVibration();
    void ToggleLanguage();
    // The mediation service's consent flow; an error is only logged.
    void ShowGDPR();
    // Loads "GDPR" on top and opens it at its settings once it is up.
    engine::Routine ShowGDPRSettings();
    void RateUs();
    void LikeUs();
    void FollowUs();
    // Shows or hides the cloud save and load buttons.
    void ToggleSaveLoad();
    void SaveProgress();
    void LoadProgress();
    void ShowTerms();
    void Back();

    void Start() override;
    void Update() override;
};

// "off" or "on" from the language table.
std::string OnOffText(bool off);

}  // namespace veved
