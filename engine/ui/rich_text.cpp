/*
 * Turns marked-up labels into runs of equal style and converts text between UTF-8 and code points.
 * The parser keeps one current style and a stack of the styles to return to; text gathers in a
 * buffer that is flushed before each style change. ToUpper decodes, maps each code point to
 * exactly one other and encodes again, so the number of characters stays the same.
 */
#include "engine/ui/rich_text.h"

#include <cstdlib>
#include <cstring>

#include "engine/core/utf8.h"

namespace engine::ui {

namespace {

struct Style {
    float size;
    bool bold;
    std::optional<Color> color;
    std::string link;
};

enum class Tag { None, Bold, Size, Color, Link };

std::string Unquote(std::string v) {
    // Only a matching pair is removed; a lone quote or a mixed pair stays part of the value.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

std::optional<Color> ParseColor(const std::string& raw) {
    std::string v = Unquote(raw);
    if (!v.empty() && v[0] == '#') {
        if (v.size() != 7 && v.size() != 9) return std::nullopt;
        // The digits are checked before the conversion, so a malformed colour makes its tag plain
        // text instead of some other colour.
        for (size_t i = 1; i < v.size(); ++i)
            if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return std::nullopt;
        return Color::FromHex(v.c_str());
    }
    struct Named {
        const char* name;
        Color c;
    };
    static const Named names[] = {{"white", {1, 1, 1}},      {"black", {0, 0, 0}},
                                  {"red", {1, 0, 0}},        {"green", {0, 1, 0}},
                                  {"blue", {0, 0, 1}},       {"yellow", {1, 0.92f, 0.016f}},
                                  {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}};
    for (auto& n : names)
        if (v == n.name) return n.c;
    return std::nullopt;
}

}  // namespace

std::vector<TextSpan> ParseRichText(const std::string& s, float baseSize) {
    std::vector<TextSpan> out;
    // Each entry holds an open tag and the style from before it, which its closing tag restores.
    // Tags still open at the end simply last to the end of the text.
    std::vector<std::pair<Tag, Style>> stack;
    Style cur{baseSize, false, std::nullopt, {}};
    std::string pending;
    auto flush = [&] {
        if (pending.empty()) return;
        // Joins text whose style did not really change: "a<b></b>c" yields the single span "ac".
        if (!out.empty() && out.back().size == cur.size && out.back().bold == cur.bold &&
            out.back().color == cur.color && out.back().link == cur.link) {
            out.back().text += pending;
        } else {
            out.push_back({pending, cur.size, cur.bold, cur.color, cur.link});
        }
        pending.clear();
    };
    size_t i = 0;
    while (i < s.size()) {
        if (s[i] != '<') {
            pending += s[i++];
            continue;
        }
        size_t close = s.find('>', i);
        // Without a closing bracket no further tag is possible, so the rest is text.
        if (close == std::string::npos) {
            pending += s.substr(i);
            break;
        }
        std::string body = s.substr(i + 1, close - i - 1);
        bool ending = !body.empty() && body[0] == '/';
        std::string name = ending ? body.substr(1) : body;
        std::string value;
        if (auto eq = name.find('='); eq != std::string::npos) {
            value = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        Tag tag = name == "b"       ? Tag::Bold
                  : name == "size"  ? Tag::Size
                  : name == "color" ? Tag::Color
                  : name == "link"  ? Tag::Link
                                    : Tag::None;
        bool ok = tag != Tag::None;
        // Tags edit a copy, so one that turns out invalid leaves the current style alone.
        Style next = cur;
        if (ok && ending) {
            // Only the innermost open tag can be closed: in "<b><size=20>x</b>" the "</b>" stays
            // in the text.
            ok = value.empty() && !stack.empty() && stack.back().first == tag;
        } else if (ok) {
            switch (tag) {
                case Tag::Bold:
                    ok = value.empty();
                    next.bold = true;
                    break;
                case Tag::Size: {
                    std::string v = Unquote(value);
                    char* end = nullptr;
                    float n = std::strtof(v.c_str(), &end);
                    bool percent = end && *end == '%' && end[1] == 0;
                    // The number must use up the whole value, apart from one final percent sign. A
                    // bare "%" parses as 0 and fails the test for n > 0.
                    ok = !v.empty() && end && (*end == 0 || percent) && n > 0;
                    // Percentages refer to the enclosing size and so multiply when nested: 50%
                    // inside 50% of 40 is 10.
                    next.size = percent ? cur.size * n / 100.f : n;
                    break;
                }
                case Tag::Color: {
                    auto c = ParseColor(value);
                    ok = c.has_value();
                    if (ok) next.color = c;
                    break;
                }
                case Tag::Link:
                    next.link = Unquote(value);
                    ok = !value.empty();
                    break;
                case Tag::None:
                    break;
            }
        }
        if (!ok) {
            // Copied whole up to its closing bracket; a '<' inside it does not start a tag of its
            // own.
            pending += s.substr(i, close - i + 1);
            i = close + 1;
            continue;
        }
        // The waiting text belongs to the old style, so it must leave before cur changes.
        flush();
        if (ending) {
            cur = stack.back().second;
            stack.pop_back();
        } else {
            stack.push_back({tag, cur});
            cur = next;
        }
        i = close + 1;
    }
    flush();
    return out;
}

std::u32string DecodeUtf8(const std::string& s) {
    std::u32string out;
    size_t i = 0, n = s.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < n) {
        unsigned char c = byte(i);
        size_t len;
        char32_t cp;
        // The high bits of the first byte give the length, the low bits the start of the code
        // point. C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
        if (c < 0x80) len = 1, cp = c;
        else if ((c >> 5) == 6) len = 2, cp = c & 0x1F;
        else if ((c >> 4) == 14) len = 3, cp = c & 0x0F;
        else if ((c >> 3) == 30) len = 4, cp = c & 0x07;
        else len = 0, cp = 0;
        // The length is checked before the following bytes are read, so a sequence cut off by the
        // end of the string is an error.
        bool ok = len > 0 && i + len <= n;
        for (size_t k = 1; ok && k < len; ++k) {
            ok = (byte(i + k) >> 6) == 2;
            cp = (cp << 6) | (byte(i + k) & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding resumes at the next possible start; a bad
            // sequence can yield several U+FFFD.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += len;
    }
    return out;
}

std::string EncodeUtf8(const std::u32string& s) {
    std::string out;
    for (char32_t c : s) AppendUtf8(out, c);
    return out;
}

std::string ToUpper(const std::string& utf8) {
    std::u32string s = DecodeUtf8(utf8);
    for (char32_t& c : s) {
        if (c >= 'a' && c <= 'z') c -= 32;
        else if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) c -= 32;  // Latin-1
        else if (c == 0xFF) c = 0x178;
        else if (c >= 0x100 && c <= 0x17F && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x17F) {
            // Latin Extended-A pairs: upper even, lower odd, except a run that is the other way.
            bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
            // 0x101 is odd and becomes 0x100; in the shifted runs 0x13A is even and becomes 0x139.
            if (shifted ? (c % 2 == 0) : (c % 2 == 1)) c -= 1;
        } else if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) c -= 32;  // Greek
        else if (c == 0x3C2) c = 0x3A3;
        else if (c >= 0x430 && c <= 0x44F) c -= 32;  // Cyrillic
        else if (c >= 0x450 && c <= 0x45F) c -= 80;
    }
    return EncodeUtf8(s);
}

}  // namespace engine::ui
