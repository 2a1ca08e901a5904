// Plays classic level texts headless, every level in a process of its own, several at once:
// once with a single tap in an empty spot (the water runs with nothing to guide it: the level
// must be lost), drawing its first hint as the stroke (it must be won, with three stars), and
// drawing that hint by hand eight ways (from either end, shifted a few hundredths of a unit,
// turned a degree and a half each way: every one must win). One line per level; the exit
// status is 1 when any level falls short.
//   level_checker [FILE|FOLDER] [--level N]... [--merge on|off|both] [--exact] [--random [N]]
//                 [--plot FILE.png] [--jobs N] [--pictures DIR] [--quiet]
// FILE or FOLDER: one level text, or a folder of them (level_1, level_2, ...); by default the
// shipped main folder, every classic level of it, also the ones kept for boss and challenge
// levels. --level N checks the N-th text of those only.
// --merge says whether the hint line falls with its straight runs merged into single boxes;
// "both" (the default) plays the exact hint each way and both must win.
// --exact leaves out the hand-drawn plays.
// --random plays N (40 by default) fixed random strokes within each level's ink and prints the
// share that wins, and the share along the main sequence chapter by chapter; --plot draws it.
// --pictures draws the plays (slower, one level at a time) and writes a PNG before the stroke
// and every second.
// --mode CLASS checks only that challenge mode's own set ("dont_drop", "turn_on", "flip",
// "precise", "bonus"; see mode_check.h) or that seasonal event's (see event_check.h); the default
// run checks them all after the classic levels.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tools/level_tools/check_run.h"
#include "tools/level_tools/difficulty_plot.h"
#include "tools/level_tools/mode_check.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: level_checker [FILE|FOLDER] [--level N]... [--merge on|off|both] "
                 "[--exact] [--random [N]] [--plot FILE.png] [--jobs N] [--pictures DIR] "
                 "[--quiet] [--mode CLASS]...\n");
    return 2;
}

// Every level of each set; the number of levels that fell short.
int CheckModes(const std::vector<std::string>& classes, int jobs, bool quiet,
               const std::vector<int64_t>& only = {}) {
    int failures = 0;
    for (const std::string& cls : classes) {
        const auto start = std::chrono::steady_clock::now();
        std::map<int64_t, std::string> pending;
        // Lines go out in level order as the children end.
        auto done = [&](const level_check::Summary& s) {
            pending[s.level] = !quiet || !s.ok ? s.line : "";
        };
        const auto results = mode_check::CheckSet(cls, jobs, done, only);
        for (const auto& [n, line] : pending)
            if (!line.empty()) std::printf("%s\n", line.c_str());
        int bad = 0;
        long long frames = 0;
        for (const auto& s : results) {
            bad += !s.ok;
            frames += s.frames;
        }
        const double secs =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf(
            "%s %d of %zu %s levels pass; %lld frames played (%.0f s of game time) in "
            "%.1f s with %d jobs\n",
            bad ? "FAIL" : "ok", int(results.size()) - bad, results.size(), cls.c_str(), frames,
            double(frames) / 60, secs, jobs);
        failures += bad;
    }
    return failures;
}

bool ReadInt(const char* text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(text, &end, 10);
    if (errno || end == text || *end || v < lo || v > hi) return false;
    out = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int64_t> only;
    level_check::Options options;
    options.robust = true;
    bool quiet = false;
    std::string source, plot;
    std::vector<std::string> modes;
    int jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long n = 0;
        if (a == "--level" && i + 1 < argc) {
            if (!ReadInt(argv[++i], 1, level_check::kMaxCheckedLevels, n)) {
                std::fprintf(stderr, "--level takes a level number from 1, not \"%s\"\n", argv[i]);
                return 2;
            }
            only.push_back(n);
        } else if (a == "--jobs" && i + 1 < argc) {
            if (!ReadInt(argv[++i], 1, 256, n)) {
                std::fprintf(stderr, "--jobs takes 1 to 256, not \"%s\"\n", argv[i]);
                return 2;
            }
            jobs = int(n);
        } else if (a == "--random") {
            options.randomStrokes = level_check::kRandomStrokes;
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                if (!ReadInt(argv[++i], 1, level_check::kMaxRandomStrokes, n)) {
                    std::fprintf(stderr, "--random takes 1 to %d strokes, not \"%s\"\n",
                                 level_check::kMaxRandomStrokes, argv[i]);
                    return 2;
                }
                options.randomStrokes = int(n);
            }
        } else if (a == "--plot" && i + 1 < argc) {
            plot = argv[++i];
        } else if (a == "--exact") {
            options.robust = false;
        } else if (a == "--pictures" && i + 1 < argc) {
            options.pics.dir = argv[++i];
            std::error_code ec;
            std::filesystem::create_directories(options.pics.dir, ec);
        } else if (a == "--merge" && i + 1 < argc) {
            const std::string m = argv[++i];
            if (m == "on") options.merge = level_check::Merge::On;
            else if (m == "off") options.merge = level_check::Merge::Off;
            else if (m == "both") options.merge = level_check::Merge::Both;
            else {
                std::fprintf(stderr, "--merge takes on, off or both\n");
                return 2;
            }
        } else if (a == "--mode" && i + 1 < argc) {
            const std::string m = argv[++i];
            const auto& known = mode_check::Classes();
            if (std::find(known.begin(), known.end(), m) == known.end()) {
                std::fprintf(
                    stderr, "--mode takes dont_drop, turn_on, flip, precise or bonus, not \"%s\"\n",
                    m.c_str());
                return 2;
            }
            modes.push_back(m);
        } else if (a == "--quiet") {
            quiet = true;
        } else if (!a.empty() && a[0] != '-' && source.empty()) {
            source = a;
        } else {
            return Usage();
        }
    }
    if (!plot.empty() && !options.randomStrokes)
        options.randomStrokes = level_check::kRandomStrokes;
    if (!std::getenv("VEVED_LOG_QUIET")) setenv("VEVED_LOG_QUIET", "1", 1);

    const auto start = std::chrono::steady_clock::now();
    level_check::Prepare(!options.pics.dir.empty());
    if (!modes.empty()) {
        mode_check::PicturesDir() = options.pics.dir;
        if (!options.pics.dir.empty()) jobs = 1;
        return CheckModes(modes, jobs, quiet, only) ? 1 : 0;
    }
    const bool shipped = source.empty();
    if (shipped) source = engine::Resources::FullPath("Levels/main");
    std::string error;
    const std::vector<std::string> files = level_check::LevelFiles(source, &error);
    if (files.empty()) {
        std::printf("FAIL %s\n", error.c_str());
        return 1;
    }
    std::vector<int64_t> levels;
    for (size_t i = 1; i <= files.size(); ++i)
        if (only.empty() || std::count(only.begin(), only.end(), int64_t(i)))
            levels.push_back(int64_t(i));
    for (int64_t n : only)
        if (n > int64_t(files.size())) {
            std::printf("FAIL there is no level %lld: %zu level texts in %s\n", (long long)n,
                        files.size(), source.c_str());
            return 1;
        }

    // Results come in as children end; lines go out in level order.
    std::map<int64_t, std::string> pending;
    size_t printed = 0;
    auto done = [&](const level_check::Summary& s) {
        if (!quiet || !s.ok) pending[s.level] = s.line;
        else pending[s.level] = "";
        while (printed < levels.size() && pending.count(levels[printed])) {
            const std::string& line = pending[levels[printed++]];
            if (!line.empty()) std::printf("%s\n", line.c_str());
        }
        std::fflush(stdout);
    };
    const auto results = level_check::CheckAll(files, levels, options, jobs, done);

    int failures = 0;
    long long frames = 0;
    for (const auto& s : results) {
        failures += !s.ok;
        frames += s.frames;
    }
    if (options.randomStrokes) {
        // The main sequence's order, when the shipped folder is checked; else the texts' own.
        std::vector<std::string> order;
        if (shipped) order = level_check::MainOrder();
        const auto curve = level_check::Curve(results, files, order);
        std::printf("%s", level_check::CurveText(curve).c_str());
        if (!plot.empty()) {
            if (level_check::PlotCurve(curve, plot)) std::printf("wrote %s\n", plot.c_str());
            else {
                std::printf("FAIL could not write %s\n", plot.c_str());
                ++failures;
            }
        }
    }
    const double secs =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf(
        "%s %d of %zu levels pass; %lld frames played (%.0f s of game time) in %.1f s with %d "
        "jobs\n",
        failures ? "FAIL" : "ok", int(results.size()) - failures, results.size(), frames,
        double(frames) / 60, secs, jobs);
    // The default run goes on to the challenge modes' own sets.
    if (shipped && only.empty() && !options.randomStrokes)
        failures += CheckModes(mode_check::Classes(), jobs, quiet);
    return failures ? 1 : 0;
}
