/*
 * Looks a setting up in the process environment first, then in an ini file that is parsed once and
 * kept in a function-local cache. Find and Origin test the same two sources in the same order, so
 * the origin reported belongs to the value found. The cache remembers its folder, so a changed
 * data folder leads to a fresh read.
 */
#include "platform/settings.h"

#include <cctype>
#include <cstdlib>
#include <map>

#include "platform/files.h"
#include "platform/text.h"

namespace platform::Settings {

namespace {
struct FileCache {
    bool loaded = false;
    std::string folder;
    std::map<std::string, std::string> values;
};

FileCache& Cache() {
    static FileCache c;
    return c;
}

// Blank lines, "#" and ";" comments and "[section]" headers are skipped; the first "=" splits.
std::map<std::string, std::string> ParseIni(const std::string& text) {
    std::map<std::string, std::string> out;
    size_t pos = 0;
    // With "a=1\r\nb=2" the "\n" after "\r" gives an empty line of its own, which is skipped like
    // any blank one.
    while (pos <= text.size()) {
        size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) end = text.size();
        std::string line = TrimBlanks(text.substr(pos, end - pos));
        pos = end + 1;
        if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '[') continue;
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string name = TrimBlanks(line.substr(0, eq));
        // A repeated name keeps its last value, and "a=b=c" stores "b=c". "a=" stores an empty
        // text, which Find returns instead of falling back to the default.
        if (!name.empty()) out[name] = TrimBlanks(line.substr(eq + 1));
    }
    return out;
}

const std::map<std::string, std::string>& FileValues() {
    FileCache& c = Cache();
    const std::string& folder = Files::PersistentDataPath();
    if (!c.loaded || c.folder != folder) {
        // Set whether or not the file can be read: a missing file is remembered as no values until
        // Reload or a folder change.
        c.loaded = true;
        c.folder = folder;
        auto text = Files::ReadText(Files::InDataFolder("settings.ini"));
        c.values = text ? ParseIni(*text) : std::map<std::string, std::string>{};
    }
    return c.values;
}
}  // namespace

std::string EnvironmentName(const std::string& name) {
    std::string env = "VEVED_";
    for (char ch : name)
        env += std::isalnum(static_cast<unsigned char>(ch))
                   ? char(std::toupper(static_cast<unsigned char>(ch)))
                   : '_';
    return env;
}

std::optional<std::string> Find(const std::string& name) {
    if (const char* v = std::getenv(EnvironmentName(name).c_str()); v && *v) return std::string(v);
    const auto& file = FileValues();
    auto it = file.find(name);
    if (it != file.end()) return it->second;
    return std::nullopt;
}

std::optional<std::string> Origin(const std::string& name) {
    const std::string env = EnvironmentName(name);
    if (const char* v = std::getenv(env.c_str()); v && *v) return "the environment variable " + env;
    if (FileValues().count(name)) return "settings.ini in " + Files::PersistentDataPath();
    return std::nullopt;
}

std::string Get(const std::string& name, const std::string& defaultValue) {
    return Find(name).value_or(defaultValue);
}

void Reload() { Cache().loaded = false; }

}  // namespace platform::Settings
