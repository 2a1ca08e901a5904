// Draws every level of a folder (the shipped main levels by default) as the game builds it and
// writes one PNG with their start pictures in a grid, each with its number. Exits 1 when a
// level could not be drawn whole (it shows as a grey tile) or the sheet could not be written.
//   contact_sheet [FOLDER|FILE] [--out /tmp/contact_sheet.png] [--columns 10] [--shrink 5]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/display.h"
#include "tools/level_tools/check_run.h"
#include "tools/level_tools/contact_sheet.h"
#include "tools/level_tools/level_shot.h"

// Parses the options, then plays through one pass over the level files: each text is read, drawn
// by the level shot code in this same process, shrunk and kept as a tile, and the tiles are laid
// out as one sheet at the end. A level that fails still adds a tile, so the grid keeps its order,
// and the failure is only counted. Bad options end with status 2 before any level is drawn.
int main(int argc, char** argv) {
    std::string source, out = "/tmp/contact_sheet.png";
    int columns = 10, shrink = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Reads the value after the option and moves i onto it; v changes only when the whole text
        // is a number from lo to hi. "12x" stops at the x and is refused, and a value too large
        // for long is clamped by strtol, so it still fails the range test.
        auto number = [&](int lo, int hi, int& v) {
            if (i + 1 >= argc) return false;
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (*end || end == argv[i] || n < lo || n > hi) return false;
            v = int(n);
            return true;
        };
        if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--columns") {
            if (!number(1, 100, columns)) {
                std::fprintf(stderr, "--columns takes 1 to 100\n");
                return 2;
            }
        } else if (a == "--shrink") {
            if (!number(1, 20, shrink)) {
                std::fprintf(stderr, "--shrink takes 1 to 20\n");
                return 2;
            }
        } else if (!a.empty() && a[0] != '-' && source.empty()) source = a;
        else {
            std::fprintf(stderr,
                         "usage: contact_sheet [FOLDER|FILE] [--out FILE.png] [--columns N] "
                         "[--shrink N]\n");
            return 2;
        }
    }
    // Set only when absent, so the caller's environment wins, and before the first engine call
    // below.
    if (!std::getenv("VEVED_LOG_QUIET")) setenv("VEVED_LOG_QUIET", "1", 1);
    if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (!std::getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (source.empty()) source = engine::Resources::FullPath("Levels/main");
    std::string error;
    const auto files = level_check::LevelFiles(source, &error);
    // An empty list comes with its reason in error. A folder's list stops at the first missing
    // number: level_1, level_2, level_4 gives two files.
    if (files.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<contact_sheet::Tile> tiles;
    int bad = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const auto shot = level_shot::TakeText(std::string(std::istreambuf_iterator<char>(in), {}),
                                               file, "", false);
        std::string label = std::filesystem::path(file).filename().string();
        // "level_12" is labelled "12"; other file names stay whole.
        if (label.rfind("level_", 0) == 0) label = label.substr(6);
        if (shot.ExitCode() != 0) {
            std::fprintf(stderr, "%s: %zu error line%s\n", file.c_str(), shot.errors,
                         shot.errors == 1 ? "" : "s");
            ++bad;
        }
        tiles.push_back({label, shot.ExitCode() == 0 ? contact_sheet::Shrunk(shot.picture, shrink)
                                                     : engine::Picture()});
    }
    engine::Display::Close();
    if (!contact_sheet::Sheet(tiles, columns).SavePng(out)) {
        std::fprintf(stderr, "could not write %s\n", out.c_str());
        return 1;
    }
    // The temporary string behind c_str() lives until the printf call ends.
    std::printf("wrote %s: %zu levels%s\n", out.c_str(), files.size(),
                bad ? (", " + std::to_string(bad) + " not drawn whole").c_str() : "");
    return bad ? 1 : 0;
}
