#include "harness/fresh_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/app_controller.h"
#include "app/composition_root.h"
#include "engine/core/engine.h"
#include "engine/core/scene.h"
#include "framework/secure_prefs.h"
#include "menus/main_controller.h"
#include "menus/panel_fade.h"
#include "menus/scene_names.h"
#include "platform/files.h"
#include "services/moxo_controller.h"
#include "simulation/game_controller.h"
#include "simulation/level_controller.h"

namespace harness {

namespace {

namespace fs = std::filesystem;

// One throwaway data folder per process, emptied by every fresh run: a test or tool never
// reads or writes the player's own save file. The process that made it removes it at exit.
struct ScratchFolder {
    std::string path;
    pid_t owner = ::getpid();
    ScratchFolder() {
        std::string tmpl = (fs::temp_directory_path() / "veved_run_XXXXXX").string();
        if (::mkdtemp(tmpl.data())) path = tmpl;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path.empty() && ::getpid() == owner) fs::remove_all(path, ec);
    }
};

const std::string& ScratchDataFolder() {
    static ScratchFolder folder;
    // A forked child (the level checker plays levels side by side) gets a folder of its own,
    // under its TMPDIR, so no two processes empty each other's save files.
    if (folder.owner != ::getpid()) {
        std::string tmpl = (fs::temp_directory_path() / "veved_run_XXXXXX").string();
        folder.path = ::mkdtemp(tmpl.data()) ? tmpl : std::string();
        folder.owner = ::getpid();
    }
    return folder.path;
}

}  // namespace

void FreshRun() {
    veved::app::RegisterAll();
    veved::app::ResetRunState();
    // Tests and tools play a level from the launch; those about the home screen clear this.
    veved::MainController::playAtStart = true;
    if (const std::string& folder = ScratchDataFolder(); !folder.empty()) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry, ec);
        platform::Files::SetPersistentDataPath(folder);
    }
    auto keys = brisvel::SecurePrefs::ConfiguredKeys();
    brisvel::SecurePrefs::Init(keys.key, keys.serializeKey);
    // What the caller stores from here is what the game starts with.
    moxo::MoxoController::KeepOpenStore(true);
}

bool StartGame(const std::string& levelClass, int64_t level, int maxFrames) {
    const bool main = levelClass == "main";
    // The home screen plays the current main level; another class replaces it once it runs.
    if (main) veved::AppController::ChooseLevel(level);
    engine::SceneManager::LoadScene(veved::scenes::kMain, false);
    engine::Engine::StepFrames(1);
    if (!main) {
        auto* home = veved::MainController::Instance();
        if (!home) return false;
        home->ReloadGameScene(levelClass, level);
    }
    auto arrived = [&] {
        auto* game = veved::GameController::Instance();
        return game && veved::LevelController::Instance() && !veved::PanelFade::IsFading() &&
               veved::GameController::selectedGameClass == levelClass &&
               game->CurrentLevel() == level;
    };
    for (int i = 0; i < maxFrames && !arrived(); ++i) engine::Engine::StepFrames(1);
    return arrived();
}

}  // namespace harness
