/*
 * Maps a level class name to its rules object, view template, level text and level count, and
 * builds the main level list. Boss and challenge levels are borrowed main levels: their numbers
 * are converted first and the text is then read from the "main" folder. ValidateMainLevelList
 * fills mainLevelList and challengeLevels, which the counts and challenge conversion read, so it
 * has to run before them, and after the two preset lists are set.
 */
#include "app/app_controller.h"

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <charconv>

#include "app/level_catalogue.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "framework/remote_vars.h"
#include "menus/main_controller.h"
#include "modes/flow_table.h"
#include "modes/flows/main_flow.h"
#include "services/moxo_controller.h"

namespace veved {

using brisvel::RemoteVars;
namespace cat = level_catalogue;

namespace {

// The list build's lines follow the services controller's verbose switch.
void Verbose(const std::string& line) {
    if (auto* services = moxo::MoxoController::Instance()) services->VerboseLog(line);
}

// Pads to three digits: 3 gives "BossLevel_003", the id of the remote variable that names the
// level.
std::string BossId(int64_t k) { return fmt::format("BossLevel_{:03}", k); }

std::string RemoteText(const std::string& id) {
    return RemoteVars::Has(id) ? RemoteVars::Get<std::string>(id) : std::string();
}

}  // namespace

std::unique_ptr<flows::BaseFlow> AppController::LoadFlow(const std::string& levelClass) {
    if (levelClass == "main") return std::make_unique<flows::MainFlow>();
    // The other modes register their makers as they are built.
    return flows::FlowTable::MakeFlow(levelClass);
}

std::optional<std::string> AppController::LoadView(const std::string& levelClass) {
    std::string path = std::string(ResourcesViewsPath) + levelClass;
    // An empty class is refused first, as the path would be just the "Views/" prefix.
    if (levelClass.empty() || !engine::Templates::Exists(path)) return std::nullopt;
    return path;
}

std::optional<std::string> AppController::LoadLevel(const std::string& levelClass,
                                                    int64_t level) const {
    if (levelClass == "main") return mainLevelList.LoadLevel(level);
    if (levelClass == "boss" || levelClass == "challenge") {
        // Reads the file directly rather than through mainLevelList, because ValidateMainLevelList
        // takes these levels out of that list. If boss level 2 converts to 57, "level_57" is read.
        // A failed conversion gives 1, so "level_1" is loaded instead.
        int64_t m = levelClass == "boss" ? ConvertFromBossLevelToMainLevel(level)
                                         : ConvertFromChallengeLevelToMainLevel(level);
        return engine::Resources::ReadText(cat::LevelPath("main", "level_" + std::to_string(m)));
    }
    if (levelClass.empty()) return std::nullopt;
    return engine::Resources::ReadText(
        cat::LevelPath(levelClass, "level_" + std::to_string(level)));
}

int64_t AppController::GetLevelCount(const std::string& levelClass) const {
    if (levelClass == "main") return LevelCount();
    if (levelClass == "challenge") return TotalChallengeLevels();
    if (levelClass == "boss") return BossLevelCount();
    return cat::ReadCount(levelClass);
}

// Boss levels are classic levels the remote variables name, so their folder holds only the
// count text; one that is missing or not a whole number from 1 up gives an error line and 0.
int64_t AppController::BossLevelCount() {
    const std::string path = cat::CountPath("boss");
    const auto text = engine::Resources::ReadText(path);
    int64_t n = 0;
    if (text) {
        const char* b = text->data();
        const char* e = b + text->size();
        while (b < e && std::isspace(static_cast<unsigned char>(*b))) ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(e[-1]))) --e;
        // from_chars skips no white space, hence the trimming above. "12" with a line end gives
        // 12; "12a" stops before the letter, so end differs from e and the count becomes 0.
        const auto [end, ec] = std::from_chars(b, e, n);
        if (ec != std::errc() || end != e || n < 1 || n > cat::kMaxLevels) n = 0;
    }
    if (n == 0)
        engine::Log::Error("Level count \"" + engine::Resources::Printable(path) +
                           "\" is missing or not a level count; there are no boss levels.");
    return n;
}

int64_t AppController::ConvertFromBossLevelToMainLevel(int64_t bossLevel) {
    auto n = cat::ReadClassicNumber(RemoteText(BossId(bossLevel)));
    return n ? n->number : 1;
}

int64_t AppController::ConvertFromChallengeLevelToMainLevel(int64_t challengeLevel) const {
    // Challenge numbers start at 1 while the vector starts at 0; this check keeps the index in
    // range. Until the list is filled, every number converts to 1.
    if (challengeLevel < 1 || challengeLevel > TotalChallengeLevels()) return 1;
    auto n = cat::ReadClassicNumber(challengeLevels[size_t(challengeLevel - 1)]);
    return n ? n->number : 1;
}

void AppController::ValidateMainLevelList() {
    const std::string variant = LevelVariant();
    // Starts from a preset copy each time, so removals from an earlier call do not pile up.
    // Variant "b" also uses the control list and is trimmed further down.
    mainLevelList = variant == "c" ? variantCLevelList : controlLevelList;
    mainLevelList.isInitialized = false;
    mainLevelList.Init();
    mainLevelList.RevertLevel();

    std::vector<std::string> removed;
    if (IsBossLevelEnabled()) {
        // An unreadable boss variable is logged and skipped; the remaining ones are still removed
        // from the main list.
        for (int64_t k = 1; k <= 5; ++k) {
            const std::string id = BossId(k);
            const std::string text = RemoteText(id);
            auto n = cat::ReadClassicNumber(text);
            if (!n) {
                Verbose("Error Adding Boss Level: " + id + " = " + text);
                continue;
            }
            Verbose(fmt::format("Added Boss Level ({}): {}", int(n->form), n->number));
            removed.push_back("level_" + std::to_string(n->number));
        }
    }
    // Without this, a second call would append the names again and double TotalChallengeLevels.
    challengeLevels.clear();
    for (const char* name : cat::kChallengeLevelNames) {
        auto n = cat::ReadClassicNumber(name);
        if (!n) continue;
        Verbose(fmt::format("Added Challenge Level ({}): {}", int(n->form), n->number));
        removed.push_back("level_" + std::to_string(n->number));
        // A level's position here is its challenge number, so a skipped name moves the later ones
        // down by one.
        challengeLevels.push_back("level_" + std::to_string(n->number));
    }
    if (!removed.empty()) mainLevelList.RemoveLevelsByNames(removed);
    if (variant == "b") {
        std::vector<std::string> first;
        for (int i = 1; i <= 9; ++i) first.push_back("level_" + std::to_string(i));
        mainLevelList.RemoveLevelsByNames(first);
    }
    // Runs once the list is final, as the home screen's text may depend on it; there may be no
    // home screen yet.
    if (auto* home = MainController::Instance()) home->UpdateLevelText();
    // The new list may open challenge levels that the stored progress has earned.
    if (onUpdateChallengeLevelStates) onUpdateChallengeLevelStates(*this);
}

LevelList AppController::PresetLevelList(const std::string& levelClass) {
    std::vector<std::string> names;
    const int64_t count = cat::ReadCount(levelClass);
    for (int64_t i = 1; i <= count; ++i) names.push_back("level_" + std::to_string(i));
    return LevelList(levelClass, std::move(names));
}

LevelList AppController::PresetLevelList(const std::string& levelClass,
                                         const std::string& listName) {
    std::vector<std::string> names;
    if (auto text = engine::Resources::ReadText("Levels/" + levelClass + "/" + listName)) {
        size_t start = 0;
        // Text ending in a line break gives one last empty name, which is skipped. Setting start
        // to end + 1 passes the size after the last line and ends the loop.
        while (start <= text->size()) {
            size_t end = text->find('\n', start);
            if (end == std::string::npos) end = text->size();
            std::string name = text->substr(start, end - start);
            // Also strips the carriage return of Windows line ends; leading spaces stay in the
            // name.
            while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
                name.pop_back();
            if (!name.empty()) names.push_back(name);
            start = end + 1;
        }
    }
    if (names.empty()) return PresetLevelList(levelClass);
    return LevelList(levelClass, std::move(names));
}

}  // namespace veved
