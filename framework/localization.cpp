/*
 * Parses a tab-separated table into languages of id, text and scale, keeps one table enabled for
 * the whole run and answers lookups from it. LoadTable reads an asset and hands the parsed table
 * to Enable, which selects the first language. ChangeLanguage rebuilds itemDict_, the map behind
 * lookups in the current language; overloads that take an index build a map for that call. Calls
 * that cannot do without a table go through Current, which throws when none is enabled. GetText
 * returns the id itself when it finds no entry, so gaps show on screen.
 */
#include "framework/localization.h"

#include <locale.h>
#include <wctype.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "engine/core/utf8.h"
#include "framework/secure_prefs.h"
#include "platform/culture.h"

namespace brisvel {

namespace {

// The function-local static is built on first use, whatever the order in which other statics are
// set up. It is returned by reference so that Enable and Disable can replace or empty it.
std::shared_ptr<Localization>& Instance() {
    static std::shared_ptr<Localization> instance;
    return instance;
}

bool IsWordChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Length of a placeholder starting at text[i] ("{{word}}"), 0 when there is none there.
size_t PlaceholderAt(const std::string& text, size_t i, std::string* key) {
    if (text.compare(i, 2, "{{") != 0) return 0;
    size_t j = i + 2;
    while (j < text.size() && IsWordChar(text[j])) ++j;
    // At least one word character and then the closing braces are required, so "{{}}" and "{{a
    // b}}" stay plain text.
    if (j == i + 2 || text.compare(j, 2, "}}") != 0) return 0;
    if (key) *key = text.substr(i + 2, j - i - 2);
    // For "{{name}}" at position 0, j stops at 6 and the length is 8, braces included.
    return j + 2 - i;
}

// Empty cells are kept, so a cell's position matches its header column. Even an empty line yields
// one cell, which lets callers read the first without a check.
std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

// Cells keep line breaks and tabs as \n and \t, a backslash as \\.
std::string Unescape(const std::string& cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\\' && i + 1 < cell.size()) {
            char n = cell[i + 1];
            // Both characters of a pair are consumed, so an escaped backslash followed by n gives
            // a backslash and an n, not a line break. An unknown pair or a backslash at the end is
            // kept as written.
            if (n == 'n' || n == 't' || n == '\\') {
                out += n == 'n' ? '\n' : n == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        out += cell[i];
    }
    return out;
}

std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\r')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\r')) --e;
    return s.substr(b, e - b);
}

// UTF-8 to code points and back. A malformed byte is kept as kRawByte + byte and written back
// unchanged, so nothing is lost and nothing throws.
constexpr char32_t kRawByte = 0x110000;
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        // The high bits of the first byte give the length: 110 means two bytes, 1110 three, 11110
        // four. Zero marks a byte that cannot start a character.
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool ok = len > 0 && i + len <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xC0) != 0x80) ok = false;
            // Each further byte adds six bits: C3 A9 starts as 3, and 3 shifted by six plus 29 hex
            // gives E9, the letter e with an acute accent.
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            // Only the first byte is set aside and decoding resumes at the next one, so a good
            // character right after a broken sequence is still read.
            out += kRawByte + c;
            ++i;
        } else {
            out += cp;
            i += len;
        }
    }
    return out;
}

std::string Encode(const std::u32string& s) {
    std::string out;
    for (char32_t cp : s) {
        if (cp >= kRawByte) out += char(cp - kRawByte);
        else engine::AppendUtf8(out, cp);
    }
    return out;
}

// Each code point maps to exactly one other, so a letter whose upper form needs two, such as the
// German sharp s, is not expanded. The map callback receives the locale, or a null one when
// "C.UTF-8" could not be opened.
template <typename Map>
std::string MapCase(const std::string& text, Map map) {
    // A UTF-8 C locale knows the Unicode case tables whatever the process locale is.
    static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
    std::u32string cps = Decode(text);
    for (char32_t& cp : cps) {
        // A set-aside byte is not a character and has no case, so it passes through untouched.
        if (cp >= kRawByte) continue;
        if (utf8) {
            cp = char32_t(map(wint_t(cp), utf8));
        } else if (cp < 0x80) {
            cp = char32_t(map(wint_t(cp), locale_t(0)));
        }
    }
    return Encode(cps);
}

// The item of id, or none with a warning line (unless told to keep quiet).
const Localization::Item* FindItem(const std::unordered_map<std::string, Localization::Item>& map,
                                   const std::string& id, bool quiet) {
    auto it = map.find(id);
    if (it != map.end()) return &it->second;
    if (!quiet) engine::Log::Warning("String with ID " + id + " does not exist.");
    return nullptr;
}

}  // namespace

// Later entries overwrite earlier ones, so when a table repeats an id, its last row with a text
// for this language counts.
std::unordered_map<std::string, Localization::Item> Localization::Language::ItemMap() const {
    std::unordered_map<std::string, Item> map;
    for (const Item& item : items) map[item.id] = item;
    return map;
}

// The header binds each column to a language, and the rows are then read by column position. A bad
// header gives no table at all, while a bad row costs at most its own cells.
std::optional<std::vector<Localization::Language>> Localization::ParseTable(
    const std::string& text) {
    std::vector<Language> languages;
    // Column -> (language index, is a scale column).
    std::vector<std::pair<int, bool>> columns;
    bool haveHeader = false;
    size_t lineNo = 0, pos = 0;
    // A UTF-8 byte order mark would otherwise stick to the first cell and fail the "id" check.
    std::string body = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text;
    while (pos <= body.size()) {
        size_t nl = body.find('\n', pos);
        std::string line = body.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        // Going one past the end stops the loop after a last line that has no line break.
        pos = nl == std::string::npos ? body.size() + 1 : nl + 1;
        // Counted before blank and comment lines are skipped, so a warning names the line as an
        // editor shows it.
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> cells = SplitTabs(line);
        if (!haveHeader) {
            if (Trim(cells[0]) != "id") {
                engine::Log::Error("Language table: the header must start with \"id\".");
                return std::nullopt;
            }
            // An index of -1 marks a column whose cells are ignored; the id column keeps it too.
            columns.assign(cells.size(), {-1, false});
            for (size_t c = 1; c < cells.size(); ++c) {
                std::string name = Trim(cells[c]);
                bool isScale = false;
                // "EN:scale" has 8 characters; cutting the last 6 leaves "EN", the language this
                // scale belongs to.
                if (name.size() > 6 && name.compare(name.size() - 6, 6, ":scale") == 0) {
                    name.resize(name.size() - 6);
                    isScale = true;
                }
                int index = -1;
                // A repeated name gets the index it already has. The two columns then share one
                // language, and the rightmost cell that is not empty wins.
                for (size_t l = 0; l < languages.size(); ++l)
                    if (languages[l].name == name) index = int(l);
                // A scale column never creates a language, so it must stand to the right of its
                // language's text column; otherwise its index stays -1 and the scales are ignored.
                if (index < 0 && !isScale && !name.empty()) {
                    languages.push_back({name, {}});
                    index = int(languages.size()) - 1;
                }
                columns[c] = {index, isScale};
            }
            haveHeader = true;
            continue;
        }
        std::string id = Trim(cells[0]);
        if (id.empty()) continue;
        // Surplus cells are reported and then left out by the loop below. A short row needs no
        // warning: the languages it does not reach just lack the id.
        if (cells.size() > columns.size())
            engine::Log::Warning("Language table line " + std::to_string(lineNo) +
                                 ": more cells than languages.");
        // Texts first, then the scales of the same row.
        std::vector<std::optional<float>> scales(languages.size());
        std::vector<std::optional<std::string>> texts(languages.size());
        for (size_t c = 1; c < cells.size() && c < columns.size(); ++c) {
            auto [index, isScale] = columns[c];
            // Skipping empty cells leaves the optional unset, which is how a missing text is told
            // apart later.
            if (index < 0 || cells[c].empty()) continue;
            if (isScale) {
                scales[index] = platform::Invariant::ParseFloat(cells[c]);
            } else {
                texts[index] = Unescape(cells[c]);
            }
        }
        for (size_t l = 0; l < languages.size(); ++l) {
            // An empty cell leaves the id out of that language, so it shows up as missing.
            if (!texts[l]) continue;
            // A text with no scale given is shown at factor 1.
            float scale = scales[l].value_or(1.f);
            // A factor of zero or less (or not a number) would blank or break the label.
            if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
            languages[l].items.push_back({id, *texts[l], scale});
        }
    }
    if (!haveHeader) {
        engine::Log::Error("Language table: no header row.");
        return std::nullopt;
    }
    if (languages.empty()) {
        // Nothing could ever be shown, and every language switch would fail.
        engine::Log::Error("Language table: the header names no language.");
        return std::nullopt;
    }
    return languages;
}

bool Localization::LoadTable(const std::string& assetPath) {
    auto text = engine::Resources::ReadText(assetPath);
    if (!text) engine::Log::Error("Language table not found: " + assetPath);
    // A missing asset and an unusable table end in the same fallback, so after this call some
    // table is enabled either way and GetText does not throw for want of one.
    auto languages = text ? ParseTable(*text) : std::nullopt;
    if (!languages) {
        engine::Log::Warning("Texts show their ids until the language table is mended.");
        EnableStandIn();
        return false;
    }
    auto table = std::make_shared<Localization>();
    table->languages = std::move(*languages);
    Enable(std::move(table));
    return true;
}

void Localization::EnableStandIn() {
    // The alert's own English fallback, which it shows when no table is enabled at all.
    Language english{"EN",
                     {{"whoops", "Whoops!"},
                      {"rewarded_ad_error",
                       "We are having trouble connecting to the network.\nPlease check your "
                       "connection or try again later."},
                      {"ok", "Ok"}}};
    auto table = std::make_shared<Localization>();
    table->languages.push_back(std::move(english));
    // Keeps GetText from warning about missing ids, since this table knows only three. It is set
    // before Enable, whose language change already refreshes the labels.
    table->standIn_ = true;
    Enable(std::move(table));
}

// The table has to be in place before ChangeLanguage, which finds it through Current. A null table
// acts like Disable, and one without languages is stored with no language selected.
void Localization::Enable(std::shared_ptr<Localization> table) {
    Instance() = std::move(table);
    if (Instance() && !Instance()->languages.empty()) ChangeLanguage(0);
}

// The table goes without OnLanguageChanged being raised or labels being refreshed.
void Localization::Disable() { Instance().reset(); }

bool Localization::IsReady() { return Instance() != nullptr; }

// The reference is borrowed from the enabled table. Don't keep it across Enable or Disable, which
// may destroy that table.
Localization& Localization::Current() {
    if (!Instance()) throw LocalizationError("No language table is enabled.");
    return *Instance();
}

const Localization::Language& Localization::LanguageAt(int index) const {
    if (index < 0 || size_t(index) >= languages.size())
        throw LocalizationError("Language index " + std::to_string(index) +
                                " is outside the table.");
    return languages[size_t(index)];
}

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> names;
    // Unlike the text lookups, this gives an empty list instead of throwing when no table is
    // enabled.
    if (!Instance()) return names;
    for (const Language& l : Instance()->languages) names.push_back(l.name);
    return names;
}

std::string Localization::GetText(const std::string& id) {
    const Localization& self = Current();
    const Item* item = FindItem(self.itemDict_, id, self.standIn_);
    return item ? item->text : id;
}

std::string Localization::GetText(const std::string& id, const Values& data) {
    const Localization& self = Current();
    const Item* item = FindItem(self.itemDict_, id, self.standIn_);
    return item ? FillPlaceholders(item->text, data) : id;
}

std::string Localization::GetText(const std::string& id, int languageIndex, const Values* data) {
    const Localization& self = Current();
    // The map is built for this one lookup, at a cost that grows with the language's size. It must
    // stay a named local, because item points into it until the text is copied out.
    auto map = self.LanguageAt(languageIndex).ItemMap();
    const Item* item = FindItem(map, id, self.standIn_);
    if (!item) return id;
    return data ? FillPlaceholders(item->text, *data) : item->text;
}

float Localization::GetScale(const std::string& id) {
    const auto& dict = Current().itemDict_;
    auto it = dict.find(id);
    // No warning here, unlike GetText: a missing id simply has the neutral factor 1.
    return it == dict.end() ? 1.f : it->second.scale;
}

float Localization::GetScale(const std::string& id, int languageIndex) {
    auto map = Current().LanguageAt(languageIndex).ItemMap();
    auto it = map.find(id);
    return it == map.end() ? 1.f : it->second.scale;
}

// An index outside the table throws before anything is assigned, so the previous language stays in
// force. The map and index change before the labels and the event, so handlers that look up texts
// already get the new language. Choosing the current language again runs all of it once more.
void Localization::ChangeLanguage(int index) {
    Localization& self = Current();
    self.itemDict_ = self.LanguageAt(index).ItemMap();
    self.currentLanguage_ = index;
    RefreshLocalizedLabels();
    OnLanguageChanged.Raise();
}

void Localization::ChangeLanguage(const std::string& name) {
    const auto& languages = Current().languages;
    // Stays 0 when no name matches, so an unknown name selects the first language. Names must
    // match exactly, upper and lower case included.
    int index = 0;
    for (size_t i = 0; i < languages.size(); ++i) {
        if (languages[i].name == name) {
            index = int(i);
            break;
        }
    }
    ChangeLanguage(index);
}

void Localization::NextLanguage() {
    Localization& self = Current();
    int next = self.currentLanguage_ + 1;
    // Wraps round: with three languages the order is 0, 1, 2 and then 0 again.
    if (size_t(next) >= self.languages.size()) next = 0;
    ChangeLanguage(next);
}

std::string Localization::GetCurrentLanguageName() {
    Localization& self = Current();
    return self.LanguageAt(self.currentLanguage_).name;
}

int Localization::CurrentLanguage() { return Current().currentLanguage_; }

bool Localization::HasID(const std::string& id) {
    const auto& languages = Current().languages;
    if (languages.empty()) return false;
    // The first language stands for the whole table, whichever one is current. An id whose cell is
    // empty there counts as absent, even if other languages have it.
    return languages[0].ItemMap().count(id) > 0;
}

bool Localization::IsDataRequired(const std::string& id) {
    const auto& languages = Current().languages;
    if (languages.empty()) return false;
    auto map = languages[0].ItemMap();
    auto it = map.find(id);
    // This too is judged by the first language's text, and an id missing there needs no data.
    return it != map.end() && HasPlaceholder(it->second.text);
}

std::string Localization::FillPlaceholders(const std::string& text, const Values& data) {
    // By hand rather than a regex replace: a value is copied as it stands, so "$1" or "{{x}}"
    // inside a value is never read as a pattern or filled again.
    std::string out;
    out.reserve(text.size());
    std::string key;
    for (size_t i = 0; i < text.size();) {
        if (size_t len = PlaceholderAt(text, i, &key)) {
            // A placeholder without a value is dropped, not left visible: "Hi {{name}}!" with no
            // name becomes "Hi !".
            if (auto it = data.find(key); it != data.end()) out += it->second;
            i += len;
        } else {
            out += text[i++];
        }
    }
    return out;
}

bool Localization::HasPlaceholder(const std::string& text) {
    // The search moves on by one character, not two, so in "{{{a}}" the placeholder that starts at
    // the second brace is still found.
    for (size_t i = text.find("{{"); i != std::string::npos; i = text.find("{{", i + 1))
        if (PlaceholderAt(text, i, nullptr)) return true;
    return false;
}

std::string Localization::SystemLanguageName(const std::string& language,
                                             const std::string& region) {
    if (language == "fr") return "FR";
    if (language == "de") return "DE";
    if (language == "ko") return "KO";
    if (language == "ja") return "JA";
    // Chinese depends on the region: "TW" and "HK" give "ZH-TW", while others, an empty one
    // included, give "ZH". Language codes not listed in this function end at "EN".
    if (language == "zh") return region == "TW" || region == "HK" ? "ZH-TW" : "ZH";
    return "EN";
}

void Localization::ApplySavedLanguage() {
    static constexpr const char* kLanguageKey = "language";
    // A stored choice outranks the device's language, which is consulted only while the key is
    // absent.
    if (SecurePrefs::HasKey(kLanguageKey)) {
        // A stored name the table lacks falls back to the first language; the store keeps it.
        ChangeLanguage(SecurePrefs::GetString(kLanguageKey));
        return;
    }
    ChangeLanguage(
        SystemLanguageName(platform::Culture::DeviceLanguage(), platform::Culture::DeviceRegion()));
    // The name actually selected is stored, not the one asked for. If the device suggests "KO" and
    // the table lacks it, the first language's name is saved and used by later calls.
    SecurePrefs::SetString(kLanguageKey, GetCurrentLanguageName());
}

std::string Localization::ToUpper(const std::string& text) {
    // The _l variants need a real locale, so the ASCII fallback, which passes a null one, goes to
    // plain towupper.
    return MapCase(text, [](wint_t c, locale_t l) { return l ? towupper_l(c, l) : towupper(c); });
}

std::string Localization::ToLower(const std::string& text) {
    return MapCase(text, [](wint_t c, locale_t l) { return l ? towlower_l(c, l) : towlower(c); });
}

}  // namespace brisvel
