#include "app/boot.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/audio_manager.h"
#include "framework/localization.h"
#include "framework/popup_alert.h"
#include "platform/files.h"
#include "simulation/item_templates.h"
#include "simulation/water_templates.h"

namespace veved {

void Boot(const BootOptions& options) {
    if (!options.dataDir.empty()) platform::Files::SetPersistentDataPath(options.dataDir);
    if (!options.screenshot.empty()) engine::Screenshot::KeepFrames();
    engine::RenderSystem::Install();

    brisvel::Localization::LoadTable();
    brisvel::RegisterAudioTemplates();
    brisvel::RegisterPopupAlertTemplate();
    RegisterItemTemplates();
    RegisterWaterTemplates();

    // Until the home screen exists, the first scene is a title stage.
    engine::SceneManager::Register("Main", [](engine::Scene&) {
        auto* cam = engine::GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->AddComponent<engine::Camera>()->orthographicSize = 8.9f;
        auto* bg = engine::GameObject::Create("Background");
        bg->AddComponent<engine::SpriteRenderer>()->sprite = "Art/Background.svg";
        auto* canvasObj = engine::GameObject::Create("Canvas");
        canvasObj->AddComponent<engine::ui::RectTransform>();
        canvasObj->AddComponent<engine::ui::Canvas>();
        auto* title = engine::GameObject::Create("Title", canvasObj);
        title->AddComponent<engine::ui::RectTransform>()->SetSize({900, 240});
        auto* label = title->AddComponent<engine::ui::Text>();
        label->text = "Veved";
        label->fontSize = 160;
        label->color = engine::Color::FromHex("#3a6fb0");
    });
    engine::SceneManager::LoadScene("Main", false);
    engine::Log::Info("Veved started.");
}

void Shutdown(const BootOptions& options) {
    if (!options.screenshot.empty() && !engine::Screenshot::WriteKept(options.screenshot))
        engine::Log::Error("Could not write the screenshot " + options.screenshot);
}

}  // namespace veved
