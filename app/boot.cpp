#include "app/boot.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "platform/files.h"
#include "simulation/game_scene.h"

namespace veved {

void Boot(const BootOptions& options) {
    if (!options.dataDir.empty()) platform::Files::SetPersistentDataPath(options.dataDir);
    if (!options.screenshot.empty()) engine::Screenshot::KeepFrames();
    engine::RenderSystem::Install();

    brisvel::Localization::LoadTable();
    brisvel::RegisterAudioTemplates();
    brisvel::RegisterPopupAlertTemplate();

    RegisterGameScenes();
    engine::SceneManager::LoadScene("Main", false);
    engine::Log::Info("Veved started.");
}

void Shutdown(const BootOptions& options) {
    if (!options.screenshot.empty() && !engine::Screenshot::WriteKept(options.screenshot))
        engine::Log::Error("Could not write the screenshot " + options.screenshot);
}

}  // namespace veved
