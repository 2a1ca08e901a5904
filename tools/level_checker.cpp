// Plays every shipped main level headless: once with a single tap in an empty spot (the water
// runs with nothing to guide it: the level must be lost) and drawing its first hint as the
// stroke (it must be won, with three stars). One line per level; the exit status is 1 when any
// level falls short.
//   level_checker [--level N]... [--merge on|off|both] [--pictures DIR] [--quiet]
// --merge says whether the hint line falls with its straight runs merged into single boxes;
// "both" (the default) plays the hint each way and both must win, so no level hangs on a
// knife's edge of the physics.
// --pictures draws the plays (slower) and writes a PNG before the stroke and every second.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/level_tools/level_check.h"

int main(int argc, char** argv) {
    std::vector<int64_t> only;
    level_check::Pictures pics;
    bool quiet = false;
    level_check::Merge merge = level_check::Merge::Both;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--level" && i + 1 < argc) {
            only.push_back(std::atoll(argv[++i]));
        } else if (a == "--pictures" && i + 1 < argc) {
            pics.dir = argv[++i];
            std::error_code ec;
            std::filesystem::create_directories(pics.dir, ec);
        } else if (a == "--merge" && i + 1 < argc) {
            const std::string m = argv[++i];
            if (m == "on") merge = level_check::Merge::On;
            else if (m == "off") merge = level_check::Merge::Off;
            else if (m == "both") merge = level_check::Merge::Both;
            else {
                std::fprintf(stderr, "--merge takes on, off or both\n");
                return 2;
            }
        } else if (a == "--quiet") {
            quiet = true;
        } else {
            std::fprintf(stderr,
                         "usage: level_checker [--level N]... [--merge on|off|both] [--pictures "
                         "DIR] [--quiet]\n");
            return 2;
        }
    }
    if (!std::getenv("VEVED_LOG_QUIET")) setenv("VEVED_LOG_QUIET", "1", 1);

    const auto start = std::chrono::steady_clock::now();
    level_check::Prepare(!pics.dir.empty());
    const std::vector<std::string> names = level_check::MainLevelNames();
    if (names.empty()) {
        std::printf("FAIL no main levels\n");
        return 1;
    }
    int failures = 0, checked = 0;
    long long frames = 0;
    for (size_t i = 0; i < names.size(); ++i) {
        const int64_t level = int64_t(i) + 1;
        if (!only.empty() && std::find(only.begin(), only.end(), level) == only.end()) continue;
        level_check::LevelReport r = level_check::Check(level, names[i], pics, merge);
        ++checked;
        frames += r.tap.frames + r.hint.frames + r.hintMerged.frames;
        if (!r.ok()) ++failures;
        if (!quiet || !r.ok()) std::printf("%s\n", level_check::Line(r).c_str());
        std::fflush(stdout);
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s %d of %d levels pass; %lld frames played (%.0f s of game time) in %.1f s\n",
                failures ? "FAIL" : "ok", checked - failures, checked, frames, double(frames) / 60,
                secs);
    engine::Engine::Reset();
    return failures ? 1 : 0;
}
