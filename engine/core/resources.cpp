/*
 * Turns asset paths into files under one root folder and reads them as text. The root is worked
 * out on first use and kept in a static that SetAssetsRoot replaces. Exists and ReadText check a
 * path with IsConfined before touching the disk, while FullPath merely joins strings. Paths quoted
 * in error lines go through Printable first.
 */
#include "engine/core/resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/log.h"

namespace engine::Resources {

namespace fs = std::filesystem;

namespace {
// Longest path a log line shows.
constexpr size_t kMaxShownPath = 200;

std::string& Root() {
    static std::string root = [] {
        // A non-empty variable wins without a check that the folder exists.
        if (const char* env = std::getenv("VEVED_ASSETS"); env && *env) return std::string(env);
#ifdef VEVED_DEFAULT_ASSETS
        if (fs::is_directory(VEVED_DEFAULT_ASSETS)) return std::string(VEVED_DEFAULT_ASSETS);
#endif
        // The error_code overload reports a missing /proc entry instead of throwing, and the
        // search moves on.
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec && fs::is_directory(exe.parent_path() / "assets"))
            return (exe.parent_path() / "assets").string();
        // Relative, so it resolves against the working directory.
        return std::string("assets");
    }();
    return root;
}
}  // namespace

const std::string& AssetsRoot() { return Root(); }
void SetAssetsRoot(const std::string& root) { Root() = root; }
std::string FullPath(const std::string& assetPath) { return Root() + "/" + assetPath; }

bool IsConfined(const std::string& assetPath) {
    if (assetPath.empty()) return false;
    size_t start = 0;
    while (true) {
        size_t end = assetPath.find('/', start);
        if (end == std::string::npos) end = assetPath.size();
        const std::string_view part(assetPath.data() + start, end - start);
        // An absolute path fails here too: "/x" starts with an empty part, as "a//b" contains one
        // and "a/" ends in one.
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part) {
            // As unsigned values, the bytes of UTF-8 names from 0x80 up are not taken for control
            // bytes.
            const auto b = static_cast<unsigned char>(c);
            if (b < 0x20 || b == 0x7f || c == '\\') return false;
        }
        if (end == assetPath.size()) return true;
        start = end + 1;
    }
}

std::string Printable(const std::string& assetPath) {
    std::string out;
    for (size_t i = 0; i < assetPath.size(); ++i) {
        // The length is tested before each byte and an escape adds four characters, so up to 203
        // can precede the dots.
        if (out.size() >= kMaxShownPath) return out + "...";
        const auto b = static_cast<unsigned char>(assetPath[i]);
        // Quote and backslash are escaped as well, because the path is shown inside quotes and \x
        // marks an escape. A newline becomes \x0a.
        if (b < 0x20 || b >= 0x7f || b == '\\' || b == '"') {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[b >> 4];
            out += hex[b & 15];
        } else {
            out += char(b);
        }
    }
    return out;
}

bool Exists(const std::string& assetPath) {
    std::error_code ec;
    return IsConfined(assetPath) && fs::is_regular_file(FullPath(assetPath), ec);
}

std::optional<std::string> ReadText(const std::string& assetPath) {
    if (!IsConfined(assetPath)) {
        Log::Error("Asset path \"" + Printable(assetPath) +
                   "\" refused: it must be relative, of plain names, inside the assets folder.");
        return std::nullopt;
    }
    // The first name that exists decides: a folder "Levels" ends the search with an error even if
    // "Levels.txt" exists.
    for (const char* ext : {"", ".txt", ".json"}) {
        const std::string full = FullPath(assetPath + ext);
        std::error_code ec;
        const fs::file_status st = fs::status(full, ec);
        // With an error code, a failed status query does not throw; it counts as absent and the
        // next ending is tried.
        if (!fs::exists(st)) continue;
        if (!fs::is_regular_file(st)) {
            Log::Error("Asset \"" + Printable(assetPath + ext) + "\" is " +
                       (fs::is_directory(st) ? "a folder" : "not a file") + ", not a text.");
            return std::nullopt;
        }
        std::ifstream in(full, std::ios::binary);
        if (!in) {
            Log::Error("Asset \"" + Printable(assetPath + ext) + "\" could not be read.");
            return std::nullopt;
        }
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return std::nullopt;
}

}  // namespace engine::Resources
