#pragma once
// A 3 x 5 pixel font of digits, capitals and a few signs, for the numbers and titles the level
// tools write into their pictures without a font file.
#include <cctype>
#include <cstdint>
#include <string>

#include "engine/render/picture.h"

namespace pixel_font {

// Five rows of three bits each, the top row first, the left pixel the high bit.
inline const uint16_t* Glyph(char c) {
    static const uint16_t digits[10][5] = {
        {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
        {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
    };
    static const uint16_t letters[26][5] = {
        {2, 5, 7, 5, 5}, {6, 5, 6, 5, 6}, {3, 4, 4, 4, 3}, {6, 5, 5, 5, 6}, {7, 4, 6, 4, 7},
        {7, 4, 6, 4, 4}, {3, 4, 5, 5, 3}, {5, 5, 7, 5, 5}, {7, 2, 2, 2, 7}, {1, 1, 1, 5, 2},
        {5, 5, 6, 5, 5}, {4, 4, 4, 4, 7}, {5, 7, 7, 5, 5}, {6, 5, 5, 5, 5}, {2, 5, 5, 5, 2},
        {6, 5, 6, 4, 4}, {2, 5, 5, 6, 3}, {6, 5, 6, 5, 5}, {3, 4, 2, 1, 6}, {7, 2, 2, 2, 2},
        {5, 5, 5, 5, 7}, {5, 5, 5, 5, 2}, {5, 5, 7, 7, 5}, {5, 5, 2, 5, 5}, {5, 5, 2, 2, 2},
        {7, 1, 2, 4, 7},
    };
    static const uint16_t percent[5] = {5, 1, 2, 4, 5}, comma[5] = {0, 0, 0, 2, 4},
                          dash[5] = {0, 0, 7, 0, 0}, dot[5] = {0, 0, 0, 0, 2},
                          blank[5] = {0, 0, 0, 0, 0};
    if (c >= '0' && c <= '9') return digits[c - '0'];
    const char u = char(std::toupper(static_cast<unsigned char>(c)));
    if (u >= 'A' && u <= 'Z') return letters[u - 'A'];
    if (c == '%') return percent;
    if (c == ',') return comma;
    if (c == '-') return dash;
    if (c == '.') return dot;
    return blank;
}

enum class Align { Left, Centre, Right };

inline int Width(const std::string& text, int scale) { return int(text.size()) * 4 * scale; }

// Text with its top at y, each font pixel scale x scale; what falls outside is left out.
inline void Draw(engine::Picture& pic, const std::string& text, int x, int y, engine::Rgba8 col,
                 int scale = 1, Align align = Align::Left) {
    if (align == Align::Centre) x -= Width(text, scale) / 2;
    if (align == Align::Right) x -= Width(text, scale);
    for (size_t i = 0; i < text.size(); ++i) {
        const uint16_t* rows = Glyph(text[i]);
        for (int r = 0; r < 5; ++r)
            for (int b = 0; b < 3; ++b) {
                if (!(rows[r] & (4 >> b))) continue;
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) {
                        const int px = x + (int(i) * 4 + b) * scale + dx, py = y + r * scale + dy;
                        if (px >= 0 && py >= 0 && px < pic.width() && py < pic.height())
                            pic.set(px, py, col);
                    }
            }
    }
}

}  // namespace pixel_font
