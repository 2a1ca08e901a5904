// Draws a level text headless and saves the frame as PNG, optionally with every collider's
// outline drawn over it. Exits 1 when the picture could not be written or the level logged an
// error (an item it could not build, a text it could not read).
//   level_shot [--level Levels/Test/AllKinds | FILE] [--out /tmp/level.png] [--colliders]
// --level takes an asset path or a level file anywhere on disk.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/display.h"
#include "tools/level_tools/level_shot.h"

int main(int argc, char** argv) {
    std::string levelPath = "Levels/Test/AllKinds", out = "/tmp/level.png";
    bool outlines = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--level" && i + 1 < argc) levelPath = argv[++i];
        else if (a == "--out" && i + 1 < argc) out = argv[++i];
        else if (a == "--colliders") outlines = true;
        else {
            std::fprintf(stderr,
                         "usage: level_shot [--level PATH|FILE] [--out FILE.png] [--colliders]\n");
            return 2;
        }
    }
    std::error_code ec;
    level_shot::Shot shot;
    if (std::filesystem::is_regular_file(levelPath, ec)) {
        std::ifstream in(levelPath, std::ios::binary);
        shot = level_shot::TakeText(std::string(std::istreambuf_iterator<char>(in), {}), levelPath,
                                    out, outlines);
    } else {
        shot = level_shot::Take(levelPath, out, outlines);
    }
    engine::Display::Close();
    if (shot.loaded)
        std::printf("%s %s\n", shot.written ? "wrote" : "could not write", out.c_str());
    if (shot.errors)
        std::fprintf(stderr, "%zu error line%s for %s\n", shot.errors, shot.errors == 1 ? "" : "s",
                     levelPath.c_str());
    return shot.ExitCode();
}
