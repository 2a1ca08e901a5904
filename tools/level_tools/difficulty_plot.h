#pragma once
// The difficulty curve: the share of the fixed random strokes that win each level, along the
// main sequence and as the mean of each chapter of ten, as text and as a PNG plot. Shared by
// tools/level_checker.cpp and its test.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/render/picture.h"
#include "tools/level_tools/check_run.h"
#include "tools/level_tools/pixel_font.h"

namespace level_check {

// Past the first chapter, a level random strokes win more often than this is too easy.
constexpr double kTooEasyShare = 0.5;
constexpr int kChapterLevels = 10;

struct CurvePoint {
    int64_t position = 0;  // in the main sequence, or among the checked texts
    std::string name;      // the level text's file name
    double share = 0;
    double hintInk = 0;  // the exact hint's share of the level's ink budget
};

// What the ink budgets make of each chapter: the exact hints' share of the ink, and how many
// won random strokes (clumsy winning lines) still leave ink for three stars.
struct ChapterInk {
    double hintLow = 1, hintHigh = 0, hintSum = 0;
    int levels = 0, randomWins = 0, randomThreeStars = 0;
};

struct DifficultyCurve {
    std::vector<CurvePoint> levels;
    std::vector<double> chapters;    // mean share of each ten
    std::vector<std::string> ideas;  // each chapter's idea, when the set names them
    std::vector<ChapterInk> ink;
};

// The chapter ideas of a level set: its "chapters" text, one line a chapter, "N<tab>idea".
inline std::vector<std::string> ReadChapterIdeas(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
        const long n = std::strtol(line.c_str(), nullptr, 10);
        if (n < 1 || n > 1000) continue;
        if (out.size() < size_t(n)) out.resize(size_t(n));
        out[size_t(n) - 1] = line.substr(tab + 1);
    }
    return out;
}

// The curve in `order` (file names of the main sequence) when given, else in the texts' order.
// Levels of the order that were not checked are left out.
inline DifficultyCurve Curve(const std::vector<Summary>& results,
                             const std::vector<std::string>& files,
                             const std::vector<std::string>& order,
                             const std::vector<std::string>& ideas = {}) {
    std::map<std::string, const Summary*> byName;
    for (const auto& s : results)
        if (s.randomTried) byName[std::filesystem::path(s.file).filename().string()] = &s;
    std::vector<std::string> names = order;
    if (names.empty())
        for (const auto& f : files) names.push_back(std::filesystem::path(f).filename().string());
    DifficultyCurve c;
    std::vector<double> sum, count;
    for (size_t i = 0; i < names.size(); ++i) {
        auto it = byName.find(names[i]);
        if (it == byName.end()) continue;
        const Summary& s = *it->second;
        const double hint = s.inkBudget > 0 ? s.hintInk / s.inkBudget : 0;
        c.levels.push_back({int64_t(i) + 1, names[i], s.share(), hint});
        const size_t ch = i / kChapterLevels;
        if (sum.size() <= ch) sum.resize(ch + 1), count.resize(ch + 1), c.ink.resize(ch + 1);
        sum[ch] += s.share();
        count[ch] += 1;
        ChapterInk& ink = c.ink[ch];
        ink.hintLow = std::min(ink.hintLow, hint);
        ink.hintHigh = std::max(ink.hintHigh, hint);
        ink.hintSum += hint;
        ++ink.levels;
        ink.randomWins += s.randomWins;
        ink.randomThreeStars += s.randomThreeStars;
    }
    for (size_t ch = 0; ch < sum.size(); ++ch)
        c.chapters.push_back(count[ch] ? sum[ch] / count[ch] : 0);
    // The main sequence's chapters are named by the shipped "chapters" text (make_levels.py).
    c.ideas = ideas.empty() && !order.empty()
                  ? ReadChapterIdeas(engine::Resources::FullPath("Levels/main/chapters"))
                  : ideas;
    c.ideas.resize(c.chapters.size());
    return c;
}

// The ink budgets chapter by chapter (a won play earns three stars while more than 66 % of the
// ink is left), and every level's hint share counted in bands.
inline std::string InkText(const DifficultyCurve& c) {
    std::string out =
        "ink: the exact hint's share of the budget, and the won random strokes that earn 3 "
        "stars\n";
    char buf[160];
    int wins = 0, three = 0;
    for (size_t ch = 0; ch < c.ink.size(); ++ch) {
        const ChapterInk& k = c.ink[ch];
        if (!k.levels) continue;
        wins += k.randomWins;
        three += k.randomThreeStars;
        std::snprintf(buf, sizeof buf,
                      "  chapter %2zu  hint %2.0f-%2.0f%% (mean %2.0f%%)  random wins %3d, "
                      "3 stars %3d (%.0f%%)\n",
                      ch + 1, 100 * k.hintLow, 100 * k.hintHigh, 100 * k.hintSum / k.levels,
                      k.randomWins, k.randomThreeStars,
                      k.randomWins ? 100.0 * k.randomThreeStars / k.randomWins : 0.0);
        out += buf;
    }
    constexpr double kBands[] = {0, 0.2, 0.24, 0.28, 0.32, 0.34};
    std::string bands;
    for (size_t b = 0; b < std::size(kBands); ++b) {
        const double lo = kBands[b], hi = b + 1 < std::size(kBands) ? kBands[b + 1] : 10;
        const auto n = std::count_if(c.levels.begin(), c.levels.end(), [&](const CurvePoint& p) {
            return p.hintInk >= lo && p.hintInk < hi;
        });
        if (b + 1 < std::size(kBands))
            std::snprintf(buf, sizeof buf, "%s%.0f-%.0f%% %lld", bands.empty() ? "" : ", ",
                          100 * lo, 100 * hi, (long long)n);
        else
            std::snprintf(buf, sizeof buf, ", %.0f%% and over (no three stars) %lld", 100 * lo,
                          (long long)n);
        bands += buf;
    }
    std::snprintf(buf, sizeof buf, "  all: won random strokes %d, 3 stars %d (%.0f%%)\n", wins,
                  three, wins ? 100.0 * three / wins : 0.0);
    out += buf;
    out += "  hint shares by level: " + bands + "\n";
    return out;
}

inline std::string CurveText(const DifficultyCurve& c) {
    std::string out = "difficulty: the share of the random strokes that win, chapter by chapter\n";
    char buf[160];
    for (size_t ch = 0; ch < c.chapters.size(); ++ch) {
        const int bar = int(std::lround(c.chapters[ch] * 50));
        std::snprintf(buf, sizeof buf, "  chapter %2zu  main %3zu-%3zu  %3.0f%%  %s", ch + 1,
                      ch * kChapterLevels + 1, (ch + 1) * kChapterLevels, 100 * c.chapters[ch],
                      std::string(size_t(bar), '#').c_str());
        out += buf;
        const std::string idea = ch < c.ideas.size() ? c.ideas[ch] : "";
        if (!idea.empty()) out += std::string(size_t(std::max(0, 14 - bar)), ' ') + "  " + idea;
        out += "\n";
    }
    for (const auto& p : c.levels)
        if (p.position > kChapterLevels && p.share > kTooEasyShare) {
            std::snprintf(buf, sizeof buf, "  too easy: main %lld (%s) is won by %.0f%%\n",
                          (long long)p.position, p.name.c_str(), 100 * p.share);
            out += buf;
        }
    out += InkText(c);
    return out;
}

// Each level's share as a dot, each chapter's mean as a line, the too-easy share dashed.
inline engine::Picture PlotPicture(const DifficultyCurve& c) {
    const int left = 60, right = 20, top = 30, bottom = 50, plotH = 400;
    const int n = std::max<int>(int(c.levels.empty() ? 1 : c.levels.back().position), 10);
    const int step = std::max(4, 1000 / n);
    const int w = left + right + n * step, h = top + plotH + bottom;
    engine::Picture pic(w, h);
    const engine::Rgba8 white{255, 255, 255, 255}, ink{40, 40, 40, 255}, grid{215, 215, 215, 255},
        dot{40, 110, 200, 255}, mean{220, 60, 40, 255}, easy{240, 150, 0, 255};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) pic.set(x, y, white);
    auto X = [&](double pos) { return left + int(std::lround((pos - 0.5) * step)); };
    auto Y = [&](double share) { return top + int(std::lround((1 - share) * plotH)); };
    auto line = [&](int x0, int y0, int x1, int y1, engine::Rgba8 col, int dash = 0) {
        const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int k = 0; k <= steps; ++k) {
            if (dash && (k / dash) % 2) continue;
            const double t = steps ? double(k) / steps : 0;
            const int x = int(std::lround(x0 + (x1 - x0) * t)),
                      y = int(std::lround(y0 + (y1 - y0) * t));
            for (int d = 0; d < 2; ++d)
                if (x >= 0 && x < w && y + d >= 0 && y + d < h) pic.set(x, y + d, col);
        }
    };
    for (int pct = 0; pct <= 100; pct += 25) {
        line(left, Y(pct / 100.0), w - right, Y(pct / 100.0), grid);
        pixel_font::Draw(pic, std::to_string(pct) + "%", left - 8, Y(pct / 100.0) - 5, ink, 2,
                         pixel_font::Align::Right);
    }
    line(left, Y(kTooEasyShare), w - right, Y(kTooEasyShare), easy, 6);
    for (size_t ch = 0; ch <= c.chapters.size(); ++ch) {
        const int x = X(double(ch * kChapterLevels) + 0.5);
        line(x, top, x, top + plotH, grid);
        if (ch < c.chapters.size())
            pixel_font::Draw(pic, std::to_string(ch + 1), X(ch * kChapterLevels + 5.5),
                             top + plotH + 10, ink, 2, pixel_font::Align::Centre);
    }
    line(left, top, left, top + plotH, ink);
    line(left, top + plotH, w - right, top + plotH, ink);
    for (const auto& p : c.levels) {
        const int x = X(double(p.position)), y = Y(p.share);
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                if (x + dx >= 0 && x + dx < w && y + dy >= 0 && y + dy < h)
                    pic.set(x + dx, y + dy, dot);
    }
    for (size_t ch = 0; ch + 1 < c.chapters.size(); ++ch)
        line(X(ch * kChapterLevels + 5.5), Y(c.chapters[ch]), X((ch + 1) * kChapterLevels + 5.5),
             Y(c.chapters[ch + 1]), mean);
    if (c.chapters.size() == 1) line(X(1), Y(c.chapters[0]), X(10), Y(c.chapters[0]), mean);
    pixel_font::Draw(pic, "WIN SHARE OF RANDOM STROKES BY MAIN LEVEL, CHAPTER MEANS", left, 8, ink,
                     2);
    pixel_font::Draw(pic, "CHAPTER", w / 2, top + plotH + 30, ink, 2, pixel_font::Align::Centre);
    return pic;
}

inline bool PlotCurve(const DifficultyCurve& c, const std::string& path) {
    return PlotPicture(c).SavePng(path);
}

}  // namespace level_check
