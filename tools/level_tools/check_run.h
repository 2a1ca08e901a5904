#pragma once
// Checks many level texts at once, each in a process of its own: the engine is one state per
// process, so a level is played in a child forked from a process that has registered the game
// and played nothing yet. The levels are played from a scratch copy of the assets whose main
// list is exactly the given texts in order, so every classic level is played, also the ones
// the catalogue keeps for boss and challenge levels. Shared by tools/level_checker.cpp, its
// test and its benchmark.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/resources.h"
#include "tools/level_tools/level_check.h"

namespace level_check {

namespace fs = std::filesystem;

// One level's result as the parent sees it.
struct Summary {
    int64_t level = 0;  // position in the checked set
    std::string file;   // the level text's path
    bool ok = false;
    long long frames = 0;  // game frames played, launches included
    int randomTried = 0;
    int randomWins = 0;
    int randomThreeStars = 0;          // won random strokes that left ink for three stars
    float hintInk = 0, inkBudget = 0;  // the exact hint's ink, of the level's budget
    std::string line;                  // the report line
    double share() const { return randomTried ? double(randomWins) / randomTried : 0; }
};

// The classic level texts of a folder: "level_1", "level_2", ... in number order, as many as
// its count text says when it has one. A file stands for itself.
inline std::vector<std::string> LevelFiles(const std::string& path, std::string* error) {
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) return {path};
    if (!fs::is_directory(path, ec)) {
        *error = "no level file or folder \"" + path + "\"";
        return {};
    }
    std::map<long long, std::string> byNumber;
    for (const auto& e : fs::directory_iterator(path, ec)) {
        const std::string n = e.path().filename().string();
        if (n.rfind("level_", 0) != 0 || !e.is_regular_file(ec)) continue;
        const std::string digits = n.substr(6);
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        byNumber[std::stoll(digits)] = e.path().string();
    }
    long long count = -1;
    if (std::ifstream in(fs::path(path) / "count"); in) in >> count;
    std::vector<std::string> out;
    for (long long k = 1; byNumber.count(k) && (count < 0 || k <= count); ++k)
        out.push_back(byNumber[k]);
    if (out.empty()) *error = "no level texts level_1, level_2, ... in \"" + path + "\"";
    return out;
}

// A scratch assets folder: everything of the real one, but its main levels are the given
// texts, named so that the catalogue takes none of them out. Removed when it goes.
class ScratchAssets {
public:
    explicit ScratchAssets(const std::vector<std::string>& files) {
        std::string tmpl = (fs::temp_directory_path() / "level_checker_XXXXXX").string();
        if (!::mkdtemp(tmpl.data())) return;
        root_ = tmpl;
        std::error_code ec;
        const fs::path real = engine::Resources::AssetsRoot();
        const fs::path assets = fs::path(root_) / "assets", main = assets / "Levels" / "main";
        fs::create_directories(main, ec);
        fs::create_directories(fs::path(root_) / "data", ec);
        for (const auto& e : fs::directory_iterator(real, ec))
            if (e.path().filename() != "Levels")
                fs::create_directory_symlink(e.path(), assets / e.path().filename(), ec);
        for (const auto& e : fs::directory_iterator(real / "Levels", ec))
            if (e.path().filename() != "main")
                fs::create_directory_symlink(e.path(), assets / "Levels" / e.path().filename(), ec);
        std::ofstream list(main / "list_control");
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string name = "classic_" + std::to_string(i + 1);
            fs::create_symlink(fs::absolute(files[i], ec), main / name, ec);
            list << name << "\n";
        }
        list.close();
        fs::copy_file(main / "list_control", main / "list_variant_c", ec);
        ok_ = !ec;
    }
    ~ScratchAssets() {
        std::error_code ec;
        if (!root_.empty() && ::getpid() == owner_) fs::remove_all(root_, ec);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    bool ok() const { return ok_; }
    std::string assets() const { return root_ + "/assets"; }
    // Where the children keep their save files and results.
    std::string data() const { return root_ + "/data"; }

private:
    std::string root_;
    bool ok_ = false;
    pid_t owner_ = ::getpid();
};

inline std::string Serialize(const Summary& s) {
    std::ostringstream out;
    out << s.ok << ' ' << s.frames << ' ' << s.randomTried << ' ' << s.randomWins << ' '
        << s.randomThreeStars << ' ' << s.hintInk << ' ' << s.inkBudget << '\n'
        << s.line << '\n';
    return out.str();
}

inline bool Deserialize(const std::string& text, Summary& s) {
    std::istringstream in(text);
    int ok = 0;
    if (!(in >> ok >> s.frames >> s.randomTried >> s.randomWins >> s.randomThreeStars >>
          s.hintInk >> s.inkBudget))
        return false;
    in.ignore(1);
    std::getline(in, s.line);
    s.ok = ok == 1;
    return true;
}

// Runs work(i) for each of the summaries (their level and file already set), each in a child
// process of its own, at most `jobs` at a time, with its save files and result under `scratch`
// (a folder); gives the summaries filled in, and `done` hears of each as it ends. A child that
// dies is a failed summary naming its signal or status.
inline std::vector<Summary> RunInChildren(std::vector<Summary> out, int jobs,
                                          const std::string& scratch,
                                          const std::function<Summary(size_t)>& work,
                                          const std::function<void(const Summary&)>& done) {
    jobs = std::max(1, jobs);
    const size_t count = out.size();
    std::map<pid_t, size_t> running;
    auto resultPath = [&](size_t i) { return scratch + "/result_" + std::to_string(i); };
    auto finish = [&](pid_t pid, int status) {
        const size_t i = running[pid];
        running.erase(pid);
        Summary& s = out[i];
        std::ifstream in(resultPath(i));
        std::stringstream text;
        text << in.rdbuf();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !Deserialize(text.str(), s)) {
            s.ok = false;
            s.line =
                "FAIL level " + std::to_string(s.level) + " " + s.file + "  -- the check " +
                (WIFSIGNALED(status) ? "died of signal " + std::to_string(WTERMSIG(status))
                                     : "ended with status " + std::to_string(WEXITSTATUS(status)));
        }
        if (done) done(s);
    };
    std::fflush(stdout);
    std::fflush(stderr);
    for (size_t i = 0; i < count; ++i) {
        while (int(running.size()) >= jobs) {
            int status = 0;
            const pid_t pid = ::waitpid(-1, &status, 0);
            if (pid > 0 && running.count(pid)) finish(pid, status);
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Each child's save files in a folder of its own.
            const std::string tmp = scratch + "/run_" + std::to_string(i);
            std::error_code ec;
            fs::create_directories(tmp, ec);
            setenv("TMPDIR", tmp.c_str(), 1);
            Summary s = work(i);
            std::ofstream(resultPath(i)) << Serialize(s);
            std::fflush(stdout);
            ::_exit(0);
        }
        if (pid < 0) {
            out[i].line = "FAIL level " + std::to_string(out[i].level) + "  -- could not fork";
            if (done) done(out[i]);
            continue;
        }
        running[pid] = i;
    }
    while (!running.empty()) {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        if (pid < 0) break;
        if (running.count(pid)) finish(pid, status);
    }
    return out;
}

// What a child sends back of a check.
inline Summary Summarize(const LevelReport& r, long long frames) {
    Summary s;
    s.ok = r.ok();
    s.frames = frames;
    s.randomTried = r.randomTried;
    s.randomWins = r.randomWins;
    s.randomThreeStars = r.randomThreeStars;
    s.hintInk = r.hint.inkUsed;
    s.inkBudget = r.hint.inkBudget;
    s.line = Line(r);
    return s;
}

// Plays each given level of the texts (numbers from 1) in a child of its own, at most `jobs`
// at a time, from a scratch assets folder. With pictures, one child at a time, since they draw.
inline std::vector<Summary> CheckAll(const std::vector<std::string>& files,
                                     const std::vector<int64_t>& levels, Options options, int jobs,
                                     const std::function<void(const Summary&)>& done = nullptr) {
    ScratchAssets scratch(files);
    if (!scratch.ok()) {
        Summary s;
        s.line = "FAIL could not make a scratch assets folder";
        return {s};
    }
    if (!options.pics.dir.empty()) jobs = 1;
    auto fileOf = [&](size_t i) {
        return levels[i] >= 1 && size_t(levels[i]) <= files.size() ? files[size_t(levels[i] - 1)]
                                                                   : std::string();
    };
    auto work = [&](size_t i) {
        engine::Resources::SetAssetsRoot(scratch.assets());
        const long long start = FramesPlayed();
        const LevelReport r = Check(levels[i], fs::path(fileOf(i)).filename().string(), options);
        return Summarize(r, FramesPlayed() - start);
    };
    std::vector<Summary> out(levels.size());
    for (size_t i = 0; i < out.size(); ++i) {
        out[i].level = levels[i];
        out[i].file = fileOf(i);
    }
    return RunInChildren(std::move(out), jobs, scratch.data(), work, done);
}

// The real main list in play order, as names of the shipped folder ("level_12"), read in a
// child so that this process plays nothing.
inline std::vector<std::string> MainOrder() {
    std::string tmpl = (fs::temp_directory_path() / "level_order_XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return {};
    const std::string file = tmpl + "/names";
    std::fflush(stdout);
    const pid_t pid = ::fork();
    if (pid == 0) {
        setenv("TMPDIR", tmpl.c_str(), 1);
        std::ofstream out(file);
        for (const auto& n : MainLevelNames()) out << n << "\n";
        out.close();
        ::_exit(0);
    }
    int status = 0;
    if (pid > 0) ::waitpid(pid, &status, 0);
    std::vector<std::string> names;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.push_back(line);
    std::error_code ec;
    fs::remove_all(tmpl, ec);
    return names;
}

}  // namespace level_check
