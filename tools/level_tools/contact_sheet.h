#pragma once
// The contact sheet: every level's start picture, shrunk, in a grid with its number, so a
// person sees a whole sequence at a glance. Shared by tools/contact_sheet.cpp and its test.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/picture.h"
#include "tools/level_tools/pixel_font.h"

namespace contact_sheet {

// A picture shrunk by a whole factor, each new pixel the mean of a factor x factor block.
inline engine::Picture Shrunk(const engine::Picture& pic, int factor) {
    factor = std::max(1, factor);
    const int w = pic.width() / factor, h = pic.height() / factor;
    engine::Picture out(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const engine::Rgba8 c = pic.at(x * factor + dx, y * factor + dy);
                    r += c.r, g += c.g, b += c.b;
                }
            const int n = factor * factor;
            out.set(x, y, {uint8_t(r / n), uint8_t(g / n), uint8_t(b / n), 255});
        }
    return out;
}

struct Tile {
    std::string label;        // the level's number
    engine::Picture picture;  // already shrunk; an empty one is drawn as a grey tile
};

constexpr int kGap = 6;

// Tiles left to right, top to bottom, `columns` a row, each the size of the first picture,
// with its label in a white box at its top left.
inline engine::Picture Sheet(const std::vector<Tile>& tiles, int columns) {
    columns = std::max(1, columns);
    int tw = 108, th = 192;
    for (const Tile& t : tiles)
        if (!t.picture.empty()) {
            tw = t.picture.width(), th = t.picture.height();
            break;
        }
    const int rows = std::max(1, int((tiles.size() + size_t(columns) - 1) / size_t(columns)));
    const int w = kGap + columns * (tw + kGap), h = kGap + rows * (th + kGap);
    engine::Picture sheet(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sheet.set(x, y, {60, 60, 60, 255});
    for (size_t i = 0; i < tiles.size(); ++i) {
        const int ox = kGap + int(i % size_t(columns)) * (tw + kGap),
                  oy = kGap + int(i / size_t(columns)) * (th + kGap);
        const engine::Picture& p = tiles[i].picture;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x)
                sheet.set(ox + x, oy + y,
                          x < p.width() && y < p.height() ? p.at(x, y)
                                                          : engine::Rgba8{150, 150, 150, 255});
        const int scale = 2, lw = pixel_font::Width(tiles[i].label, scale) + 4;
        for (int y = 0; y < 5 * scale + 4; ++y)
            for (int x = 0; x < lw; ++x) sheet.set(ox + x, oy + y, {255, 255, 255, 255});
        pixel_font::Draw(sheet, tiles[i].label, ox + 3, oy + 2, {20, 20, 20, 255}, scale);
    }
    return sheet;
}

}  // namespace contact_sheet
