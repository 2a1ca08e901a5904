#pragma once
// Rich-text markup of labels: <b>bold</b>, <size=N>…</size> (canvas units, or N%),
// <color=#rrggbb[aa]>…</color> (also a few colour names) and <link="id">…</link>. Tags nest;
// a tag that is not one of these stays in the text as written.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine::ui {

struct TextSpan {
    std::string text;
    float size = 0;  // 0: the label's own size
    bool bold = false;
    std::optional<Color> color;
    std::string link;  // empty: not a link
};

std::vector<TextSpan> ParseRichText(const std::string& markup, float baseSize);
// Upper case of letters (Latin, Greek, Cyrillic); other characters unchanged.
std::string ToUpper(const std::string& utf8);
// Decodes UTF-8 (bad bytes become U+FFFD).
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(const std::u32string& s);

}  // namespace engine::ui
