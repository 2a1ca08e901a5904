#pragma once
// The language table: every text the player reads, by id, in each language the game ships.
// One table is in use at a time (the last one enabled); all operations are static and act on it.
//
// The shipped table is assets/Localization/table.tsv (its format is described at its top).
// Placeholders are written {{name}} (letters, digits, underscores) and filled from a map of
// values given by the caller; values go in literally and are never scanned again.
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/event.h"

namespace brisvel {

// Raised for an index outside the table, or for a lookup before any table is enabled.
struct LocalizationError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Localization {
public:
    struct Item {
        std::string id;
        std::string text;
        float scale = 1;  // font-size factor of labels showing this id
    };
    struct Language {
        std::string name;  // "EN", "FR", ...
        std::vector<Item> items;
        // Id to item, built afresh on each call; a later item with the same id wins.
        std::unordered_map<std::string, Item> ItemMap() const;
    };
    using Values = std::map<std::string, std::string>;

    static constexpr const char* kTableAsset = "Localization/table.tsv";

    std::vector<Language> languages;

    // Reads the tab-separated table; none (with an error line) when it has no header row, or a
    // header that does not start with "id" or names no language.
    static std::optional<std::vector<Language>> ParseTable(const std::string& text);
    // Reads, parses and enables the table at that asset path. A table that is missing or not
    // usable gives one error line, false, and the stand-in below, so the game plays on.
    static bool LoadTable(const std::string& assetPath = kTableAsset);
    // A table of one language, EN, holding only the texts that have a fixed English form where
    // they are used (the alert shown when no advert is ready); every other id shows as itself,
    // with no warning per id.
    static void EnableStandIn();
    // Makes this table the one in use and selects its first language.
    static void Enable(std::shared_ptr<Localization> table);
    // Back to no table at all (IsReady false).
    static void Disable();

    static bool IsReady();
    // Names of all languages in table order; empty before a table is enabled.
    static std::vector<std::string> Languages();

    // The text of id in the current language. Without values placeholders stay as written;
    // with values each is replaced by its value, or by nothing when the value is missing.
    // An absent id logs a warning and gives the id itself.
    static std::string GetText(const std::string& id);
    static std::string GetText(const std::string& id, const Values& data);
    // The same in the language at languageIndex; data may be null (placeholders left alone).
    static std::string GetText(const std::string& id, int languageIndex, const Values* data);
    // The item's font-size factor, 1 when the id is absent.
    static float GetScale(const std::string& id);
    static float GetScale(const std::string& id, int languageIndex);

    static void ChangeLanguage(int index);
    // The first language with exactly that name, else the first language of the table.
    static void ChangeLanguage(const std::string& name);
    static void ChangeLanguage(const char* name) { ChangeLanguage(std::string(name)); }
    static void NextLanguage();
    static std::string GetCurrentLanguageName();
    static int CurrentLanguage();

    // Asked of the first language of the table.
    static bool HasID(const std::string& id);
    static bool IsDataRequired(const std::string& id);

    // Raised after every language switch, once every localized label has refreshed.
    static inline engine::Event<> OnLanguageChanged;

    // Replaces every {{name}} of text by data's value for name (empty when missing).
    static std::string FillPlaceholders(const std::string& text, const Values& data);
    static bool HasPlaceholder(const std::string& text);

    // The table name for a device language and region: "fr" -> "FR", "zh" with "TW" or "HK"
    // -> "ZH-TW", any language the game does not ship -> "EN".
    static std::string SystemLanguageName(const std::string& language, const std::string& region);
    // Start-up choice: the stored "language" when there is one, else the device's language,
    // which is then stored. The store must be initialised.
    static void ApplySavedLanguage();

    // Letter case of UTF-8 text by Unicode rules (accented and Greek or Cyrillic letters too).
    static std::string ToUpper(const std::string& text);
    static std::string ToLower(const std::string& text);

private:
    static Localization& Current();
    const Language& LanguageAt(int index) const;
    // Refreshes every active LocalizedText of the loaded scenes.
    static void RefreshLocalizedLabels();

    std::unordered_map<std::string, Item> itemDict_;
    int currentLanguage_ = 0;
    bool standIn_ = false;  // missing ids are expected: the error was logged once at loading
};

}  // namespace brisvel
