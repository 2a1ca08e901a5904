#pragma once
// What the game registers at start-up (app/boot.cpp), for the tools that build its scenes
// outside the game: the texts, the sounds, the alert box, the scenes "Main" and "Game" and
// every template they use (items, water and glasses, drawing, the main view). Once per run.
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "simulation/game_scene.h"

namespace level_tools {

inline void RegisterGameTemplates() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    brisvel::Localization::LoadTable();
    brisvel::RegisterAudioTemplates();
    brisvel::RegisterPopupAlertTemplate();
    veved::RegisterGameScenes();
}

}  // namespace level_tools
