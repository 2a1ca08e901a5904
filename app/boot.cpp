#include "app/boot.h"

#include <charconv>
#include <filesystem>
#include <limits>

#include "app/composition_root.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/render/screenshot.h"
#include "framework/secure_prefs.h"
#include "menus/scene_names.h"
#include "platform/files.h"
#include "platform/plain_prefs.h"
#include "services/moxo_controller.h"
#include "services/outside_services.h"

namespace veved {

namespace {

namespace fs = std::filesystem;

// Digits only: no sign, no blanks, nothing after, and nothing past the type's range (which
// would otherwise come back as the largest number and run for ever).
bool ParseCount(const std::string& text, long long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::optional<std::string> ScreenshotProblem(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec)) return "it is a folder";
    fs::path folder = fs::path(path).parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec))
        return "the folder " + folder.string() + " does not exist";
    return std::nullopt;
}

}  // namespace

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string* error) {
    CommandLine line;
    auto fail = [&](std::string why) -> std::optional<CommandLine> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--headless") {
            line.app.display.headless = true;
            continue;
        }
        if (a != "--frames" && a != "--data-dir" && a != "--screenshot")
            return fail("unknown option \"" + engine::Resources::Printable(a) + "\"");
        if (i + 1 == args.size()) return fail(a + " needs a value");
        const std::string& value = args[++i];
        if (a == "--frames") {
            if (!ParseCount(value, line.app.frames))
                return fail("--frames takes a whole number from 0 to " +
                            std::to_string(std::numeric_limits<long long>::max()) + ", not \"" +
                            engine::Resources::Printable(value) + "\"");
        } else if (value.empty()) {
            return fail(a + " needs a value");
        } else if (a == "--data-dir") {
            line.boot.dataDir = value;
        } else {
            line.boot.screenshot = value;
        }
    }
    if (!line.boot.screenshot.empty() && line.app.frames == 0)
        return fail("--screenshot needs at least one frame; --frames 0 draws none");
    return line;
}

bool CheckStartup(const BootOptions& options) {
    if (!options.dataDir.empty()) platform::Files::SetPersistentDataPath(options.dataDir);
    // The settings live in the data folder, so it comes first.
    if (auto problem = platform::Files::PrepareDataFolder()) {
        engine::Log::Error(*problem);
        return false;
    }
    bool ok = true;
    for (const std::string& problem : brisvel::SecurePrefs::ConfiguredKeyProblems()) {
        engine::Log::Error(problem);
        ok = false;
    }
    if (!options.screenshot.empty()) {
        if (auto problem = ScreenshotProblem(options.screenshot)) {
            engine::Log::Error("Cannot write the screenshot " + options.screenshot + ": " +
                               *problem + ".");
            ok = false;
        }
    }
    return ok;
}

void Boot(const BootOptions& options) {
    // Again here for callers that boot without the checks (the screen tool's throwaway folder).
    if (!options.dataDir.empty()) {
        platform::Files::SetPersistentDataPath(options.dataDir);
        // A folder named on the command line wins over the one an earlier run pinned.
        platform::PlainPrefs::SetString(moxo::MoxoController::PrefsPersistentDataPath,
                                        platform::Files::PersistentDataPath());
        platform::PlainPrefs::Save();
    }
    if (!options.screenshot.empty()) engine::Screenshot::KeepFrames();
    engine::RenderSystem::Install();

    app::RegisterAll();
    moxo::InstallAdvertPlaceholder();
    engine::SceneManager::LoadScene(scenes::kMain, false);
    engine::Log::Info("Veved started.");
}

bool Shutdown(const BootOptions& options) {
    // WriteKept says what went wrong itself.
    const bool ok = options.screenshot.empty() || engine::Screenshot::WriteKept(options.screenshot);
    // Every scene and object goes before the process does, as at any scene change.
    engine::Engine::Reset();
    return ok;
}

}  // namespace veved
