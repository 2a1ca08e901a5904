/*
 * Turns a label's string into one cached texture in three stages: markup is parsed into styled
 * spans, the spans are measured and broken into placed runs, and the runs are rendered into a
 * picture that Draw puts on screen as a single quad. Each stage is stored in Impl under a string
 * key that contains the key of the stage before it, so a change redoes its own stage and those
 * after it. Layout works in pixels from the rectangle's top-left with y down, while rectangles and
 * link areas have y up, so results are flipped and divided by the scale on the way out.
 */
#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fonts.h"

namespace engine::ui {

namespace {

// A piece of one line drawn by a single SDL_ttf call: one face, one pixel size, one span. span is
// an index into the parsed spans, from which Draw takes the colour, so a layout must be used with
// the spans it was built from.
struct Run {
    std::string utf8;
    TTF_Font* font;
    int px;
    size_t span;
    float x, y, w, h;  // pixels from the rectangle's top-left, y down
};

struct LinkBox {
    std::string id;
    float x, y, w, h;
};

struct Layout {
    std::vector<Run> runs;
    std::vector<LinkBox> links;
    float contentW = 0, contentH = 0;
    float size = 0;  // canvas units
    bool fits = true;
};

// Adding 0.5 rounds to nearest, as the cast alone would cut down: 0.5 gives 128, not 127.
Uint8 Channel(float v) { return Uint8(mathf::Clamp01(v) * 255.f + 0.5f); }

struct Token {
    enum Kind { Word, Space, Newline } kind;
    std::u32string text;
    size_t span;
};

// Chinese and Japanese may break between any two characters; Korean puts spaces between its
// words as Latin does, so a Hangul syllable joins its neighbours into one word.
bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xA960 && c <= 0xA97F) || (c >= 0xAC00 && c <= 0xD7FF) ||
           (c >= 0xFFA0 && c <= 0xFFDC);
}
bool BreaksAnywhere(char32_t c) { return Fonts::IsCjk(c) && !IsHangul(c); }

// Splits the spans into the units that line breaking moves around. A token belongs to one span, so
// a word whose style changes in the middle becomes two tokens and a wrap may fall between them.
std::vector<Token> Tokenize(const std::vector<TextSpan>& spans) {
    std::vector<Token> out;
    for (size_t si = 0; si < spans.size(); ++si) {
        std::u32string s = DecodeUtf8(spans[si].text);
        for (char32_t c : s) {
            // Dropping the carriage return makes a CR LF pair count as one line break.
            if (c == '\r') continue;
            Token::Kind k = c == '\n'                 ? Token::Newline
                            : (c == ' ' || c == '\t') ? Token::Space
                                                      : Token::Word;
            // A character extends the previous token only if both are word characters of the same
            // span and neither may be broken around. Latin letters thus gather into a word, while
            // a character that breaks anywhere stays a token of its own.
            bool joins = k == Token::Word && !BreaksAnywhere(c) && !out.empty() &&
                         out.back().kind == Token::Word && out.back().span == si &&
                         !BreaksAnywhere(out.back().text.back());
            if (joins) out.back().text.push_back(c);
            else out.push_back({k, std::u32string(1, k == Token::Space ? U' ' : c), si});
        }
    }
    return out;
}

int SizeW(TTF_Font* f, int px, const std::string& s) {
    int w = 0, h = 0;
    // The size is state of the shared font object, so it is set before measuring. Callers may then
    // read the line skip and ascent of the same face at this size.
    Fonts::SetSize(f, px);
    TTF_SizeUTF8(f, s.c_str(), &w, &h);
    return w;
}

}  // namespace

struct Text::Impl {
    // Parsed markup for the current text.
    std::string parsedKey;
    std::vector<TextSpan> spans;
    // Layout for the current settings.
    std::string layoutKey;
    Layout layout;
    // Picture.
    std::string textureKey;
    SDL_Texture* texture = nullptr;
    SDL_Renderer* textureRenderer = nullptr;
    float texX = 0, texY = 0;
    int texW = 0, texH = 0;
    bool texColored = false;
    int renders = 0;
};

Text::Text() : impl_(std::make_unique<Impl>()) {}
Text::~Text() {
    if (impl_ && impl_->texture) SDL_DestroyTexture(impl_->texture);
}

namespace {

// Returns the parsed spans, parsing again only when the text or a setting in the key differs. The
// reference points into Impl and its contents are replaced by the next parse.
const std::vector<TextSpan>& Spans(Text& t, Text::Impl& im) {
    std::string key = std::to_string(t.richText) + std::to_string(t.upperCase) +
                      std::to_string(t.fontSize) + "|" + t.text;
    if (key != im.parsedKey) {
        im.parsedKey = key;
        if (t.richText) im.spans = ParseRichText(t.text, t.fontSize);
        else im.spans = {TextSpan{t.text, t.fontSize, false, std::nullopt, {}}};
        for (auto& s : im.spans) {
            if (s.size <= 0) s.size = t.fontSize;
            s.bold = s.bold || t.bold;
            if (t.upperCase) s.text = ToUpper(s.text);
        }
    }
    return im.spans;
}

// Lays the text out at one candidate size without touching the caches, so best fit can call it
// repeatedly. size is in canvas units, scale turns it into pixels, and rectPx is already in
// pixels. Without fonts the result has no runs, and Draw then shows nothing.
Layout Build(const Text& t, const std::vector<TextSpan>& spans, float size, float scale,
             Vec2 rectPx) {
    Layout L;
    L.size = size;
    if (!Fonts::Available()) return L;
    // Spans with their own size shrink in proportion. With fontSize 40 tried at 20, k is 0.5, so a
    // span of 60 at scale 2 is drawn at 60 * 0.5 * 2 = 60 pixels.
    float k = t.fontSize > 0 ? size / t.fontSize : 1;
    std::u32string all;
    for (auto& s : spans) all += DecodeUtf8(s.text);
    // The regular and bold faces are chosen from the whole text, not span by span, so spans of the
    // same weight start from the same face.
    TTF_Font* primary[2] = {Fonts::PrimaryFor(all, false), Fonts::PrimaryFor(all, true)};
    auto pxOf = [&](size_t span) {
        return std::max(1, int(std::lround(spans[span].size * k * scale)));
    };

    struct Measured {
        std::vector<Fonts::FaceRun> runs;
        std::vector<float> widths;
        float w = 0, lineSkip = 0, ascent = 0;
    };
    auto tokens = Tokenize(spans);
    std::vector<Measured> m(tokens.size());
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Token::Newline) continue;
        size_t si = tokens[i].span;
        int px = pxOf(si);
        m[i].runs =
            Fonts::SplitByFace(tokens[i].text, primary[spans[si].bold ? 1 : 0], spans[si].bold);
        for (auto& r : m[i].runs) {
            float w = float(SizeW(r.font, px, EncodeUtf8(r.text)));
            m[i].widths.push_back(w);
            m[i].w += w;
            // Line skip and ascent depend on the font's current size, which SizeW has just set;
            // reading them before it would give the metrics of an earlier size.
            m[i].lineSkip = std::max(m[i].lineSkip, float(TTF_FontLineSkip(r.font)));
            m[i].ascent = std::max(m[i].ascent, float(TTF_FontAscent(r.font)));
        }
    }
    // Height of a line with nothing on it: the first span's face at its size.
    float emptySkip = 0;
    if (TTF_Font* f = primary[spans.empty() || !spans[0].bold ? 0 : 1]) {
        Fonts::SetSize(f, spans.empty() ? std::max(1, int(std::lround(size * scale))) : pxOf(0));
        emptySkip = float(TTF_FontLineSkip(f));
    }

    // Greedy line breaking; spaces that a wrap leaves at the start of a line are dropped.
    std::vector<std::vector<size_t>> lines(1);
    std::vector<float> lineW(1, 0.f);
    // Width of the spaces since the last word. It joins the line only when another word follows,
    // so trailing spaces never widen a line or cause a wrap.
    float pendingSpace = 0;
    bool hasWord = false, wrapped = false;
    for (size_t i = 0; i < tokens.size(); ++i) {
        auto& tk = tokens[i];
        if (tk.kind == Token::Newline) {
            lines.emplace_back();
            lineW.push_back(0);
            pendingSpace = 0;
            hasWord = wrapped = false;
            continue;
        }
        if (tk.kind == Token::Space) {
            if (wrapped && !hasWord) continue;
            lines.back().push_back(i);
            pendingSpace += m[i].w;
            continue;
        }
        // With a width of 100, a line of 60, a space of 10 and a word of 40 make 110, so the word
        // moves down. The hasWord test leaves a word wider than the rectangle whole on its line
        // instead of wrapping again and again; the half pixel absorbs rounding.
        if (t.wrap && hasWord && lineW.back() + pendingSpace + m[i].w > rectPx.x + 0.5f) {
            while (!lines.back().empty() && tokens[lines.back().back()].kind == Token::Space)
                lines.back().pop_back();
            lines.emplace_back();
            lineW.push_back(0);
            pendingSpace = 0;
            wrapped = true;
        }
        lineW.back() += pendingSpace + m[i].w;
        pendingSpace = 0;
        hasWord = true;
        lines.back().push_back(i);
    }

    // Placement.
    std::vector<float> skips, ascents;
    float totalH = 0, maxW = 0;
    for (size_t li = 0; li < lines.size(); ++li) {
        float skip = 0, asc = 0;
        for (size_t j : lines[li]) {
            skip = std::max(skip, m[j].lineSkip);
            asc = std::max(asc, m[j].ascent);
        }
        // A line without measured tokens, such as one between two newlines, still takes up height.
        if (skip == 0) skip = emptySkip;
        skips.push_back(skip);
        ascents.push_back(asc);
        // Spacing applies between lines and not after the last: three lines of 20 at 1.5 take 30 +
        // 30 + 20 = 80.
        totalH += skip * (li + 1 < lines.size() ? t.lineSpacing : 1.f);
        maxW = std::max(maxW, lineW[li]);
    }
    L.contentW = maxW;
    L.contentH = totalH;
    L.fits = totalH <= rectPx.y + 0.5f && maxW <= rectPx.x + 0.5f;
    // The free height is shared out by the anchor: 80 of text in 100, centred, starts at 10. Text
    // taller than the rectangle gives a negative start when centred and sticks out equally at both
    // ends.
    float y = (rectPx.y - totalH) * AnchorDown(t.alignment);
    for (size_t li = 0; li < lines.size(); ++li) {
        // Trailing spaces do not count for alignment.
        auto& line = lines[li];
        size_t end = line.size();
        while (end > 0 && tokens[line[end - 1]].kind == Token::Space) --end;
        float x = (rectPx.x - lineW[li]) * AnchorX(t.alignment);
        for (size_t n = 0; n < end; ++n) {
            size_t j = line[n];
            size_t si = tokens[j].span;
            int px = pxOf(si);
            for (size_t r = 0; r < m[j].runs.size(); ++r) {
                TTF_Font* f = m[j].runs[r].font;
                Fonts::SetSize(f, px);
                float w = m[j].widths[r];
                // Puts mixed faces and sizes on one baseline: in a line whose ascent is 30, a face
                // with ascent 20 starts 10 pixels lower.
                float top = y + ascents[li] - float(TTF_FontAscent(f));
                Run* prev = L.runs.empty() ? nullptr : &L.runs.back();
                // Touching pieces with the same face, size, span and top are joined, so a line of
                // plain words is rendered in one call rather than word by word.
                if (prev && prev->font == f && prev->px == px && prev->span == si &&
                    prev->y == top && std::fabs(prev->x + prev->w - x) < 0.01f) {
                    prev->utf8 += EncodeUtf8(m[j].runs[r].text);
                    prev->w += w;
                } else {
                    L.runs.push_back({EncodeUtf8(m[j].runs[r].text), f, px, si, x, top, w,
                                      float(TTF_FontHeight(f))});
                }
                x += w;
            }
            if (!spans[si].link.empty()) {
                // x has already moved past the token, so its left edge is one token width back.
                float left = x - m[j].w;
                LinkBox* last = L.links.empty() ? nullptr : &L.links.back();
                // Neighbouring tokens of one link on the same line share a box, spaces between
                // them included. A link that wraps gets a separate box on each line.
                if (last && last->id == spans[si].link && last->y == y &&
                    std::fabs(left - (last->x + last->w)) < 1)
                    last->w = x - last->x;
                else L.links.push_back({spans[si].link, left, y, m[j].w, skips[li]});
            }
        }
        y += skips[li] * t.lineSpacing;
    }
    return L;
}

float ScaleOf(const Text& t) {
    Canvas* c = CanvasOf(t.gameObject());
    return c ? c->scaleFactor() : 1.f;
}

// Returns the layout for the current settings, rebuilding it when the key differs. The key holds
// the rectangle's size but not its position, as the runs are placed relative to its corner; moving
// a label therefore costs no new layout. A new setting that affects Build must be added to this
// key, or the old layout stays.
const Layout& EnsureLayout(Text& t, Text::Impl& im, float scale) {
    const auto& spans = Spans(t, im);
    Rect r = t.rect();
    Vec2 px{r.width() * scale, r.height() * scale};
    std::string key = im.parsedKey + "|" + std::to_string(t.bold) +
                      std::to_string(int(t.alignment)) + std::to_string(t.wrap) +
                      std::to_string(t.bestFit) + std::to_string(t.minFontSize) + "," +
                      std::to_string(t.maxFontSize) + "," + std::to_string(t.lineSpacing) + "," +
                      std::to_string(scale) + "," + std::to_string(px.x) + "x" +
                      std::to_string(px.y) + "," + std::to_string(int(Fonts::hanRegion()));
    if (key == im.layoutKey) return im.layout;
    im.layoutKey = key;
    if (!t.bestFit) {
        im.layout = Build(t, spans, t.fontSize, scale, px);
        return im.layout;
    }
    // The largest whole size that fits, between the two bounds.
    int lo = int(std::ceil(std::min(t.minFontSize, t.maxFontSize)));
    int hi = int(std::floor(std::max(t.minFontSize, t.maxFontSize)));
    lo = std::max(lo, 1);
    hi = std::max(hi, lo);
    // The lower bound is built before the search and kept even if it does not fit, so there is a
    // result for a rectangle that is too small.
    Layout best = Build(t, spans, float(lo), scale, px);
    while (lo < hi) {
        // Rounding up keeps the search moving: with lo 24 and hi 25, mid is 25, while rounding
        // down would give 24 again and never end once it fits. From 10 to 40 the first try is 25.
        int mid = (lo + hi + 1) / 2;
        Layout l = Build(t, spans, float(mid), scale, px);
        if (l.fits) {
            lo = mid;
            best = std::move(l);
        } else {
            hi = mid - 1;
        }
    }
    im.layout = std::move(best);
    return im.layout;
}

// Lays one rendered run over the picture and cuts off what falls outside it. Both surfaces must be
// ARGB8888, as the pixels are read as 32-bit values with alpha in the top byte.
void CopyMaxAlpha(SDL_Surface* src, SDL_Surface* dst, int dx, int dy, float alpha) {
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        auto* s = reinterpret_cast<Uint32*>(static_cast<Uint8*>(src->pixels) + y * src->pitch);
        auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            Uint32 sp = s[x];
            Uint32 sa = Uint32(float(sp >> 24) * alpha + 0.5f);
            // The more opaque pixel wins, so the transparent border of one run cannot erase the
            // edge of a glyph it overlaps.
            if (sa > (d[tx] >> 24)) d[tx] = (sp & 0x00FFFFFFu) | (sa << 24);
        }
    }
}

}  // namespace

float Text::renderedFontSize() { return EnsureLayout(*this, *impl_, ScaleOf(*this)).size; }

Vec2 Text::PreferredSize() {
    float scale = ScaleOf(*this);
    bool oldWrap = wrap, oldFit = bestFit;
    // Build reads wrap from the label itself, so it is switched off for the call and put back
    // afterwards. Calling Build directly leaves the cached layout for the real rectangle in place.
    wrap = false;
    bestFit = false;
    Layout l = Build(*this, Spans(*this, *impl_), fontSize, scale, {1e9f, 1e9f});
    wrap = oldWrap;
    bestFit = oldFit;
    // Rounded up in pixels before going back to canvas units: 100.2 pixels at scale 2 give 101 / 2
    // = 50.5.
    return {std::ceil(l.contentW) / scale, std::ceil(l.contentH) / scale};
}

std::vector<LinkArea> Text::LinkAreas() {
    std::vector<LinkArea> out;
    if (!gameObject()) return out;
    float scale = ScaleOf(*this);
    const Layout& l = EnsureLayout(*this, *impl_, scale);
    Affine m = LocalToScreen(gameObject());
    Rect r = rect();
    for (auto& b : l.links) {
        // Flips y: with the top at 50 and scale 2, a box at y 10 with height 20 runs from 35 to
        // 45.
        Rect local{{r.min.x + b.x / scale, r.max.y - (b.y + b.h) / scale},
                   {r.min.x + (b.x + b.w) / scale, r.max.y - b.y / scale}};
        Vec2 a = m.Apply(local.min), c = m.Apply(local.max);
        out.push_back(
            {b.id,
             {{std::min(a.x, c.x), std::min(a.y, c.y)}, {std::max(a.x, c.x), std::max(a.y, c.y)}}});
    }
    return out;
}

std::optional<std::string> Text::FindLink(Vec2 screen) {
    for (auto& a : LinkAreas())
        if (a.screen.Contains(screen)) return a.id;
    return std::nullopt;
}

// Only a label with a link takes presses. The cast is needed because Spans may refresh the parse
// cache from this const method.
bool Text::HandlesPress() const {
    for (auto& s : Spans(const_cast<Text&>(*this), *impl_))
        if (!s.link.empty()) return true;
    return false;
}

void Text::OnPointerClick(const PointerEventData& e) {
    if (auto id = FindLink(e.position)) onLinkClick.Raise(*id);
}

int Text::renderCount() const { return impl_->renders; }

void Text::OnDestroy() {
    if (impl_->texture) SDL_DestroyTexture(impl_->texture);
    // Cleared so that the destructor does not destroy the same texture a second time.
    impl_->texture = nullptr;
}

void Text::Draw(const DrawContext& ctx) {
    auto& im = *impl_;
    const Layout& l = EnsureLayout(*this, im, ctx.scaleFactor);
    if (l.runs.empty()) return;
    bool colored = std::any_of(im.spans.begin(), im.spans.end(),
                               [](const TextSpan& s) { return s.color.has_value(); });
    // Plain labels are rendered white and tinted when drawn, so colour tweens cost nothing;
    // labels with coloured parts bake the label colour in.
    Color base = colored ? color : Color::White();
    std::string key =
        im.layoutKey + "|" +
        (colored ? std::to_string(Channel(base.r)) + "," + std::to_string(Channel(base.g)) + "," +
                       std::to_string(Channel(base.b))
                 : std::string("w"));
    if (im.texture && im.textureRenderer != ctx.renderer)
        im.texture = nullptr;  // went with its renderer
    if (!im.texture || key != im.textureKey) {
        if (im.texture) SDL_DestroyTexture(im.texture);
        im.texture = nullptr;
        // The key is stored before rendering, but a failure leaves the texture null, so the next
        // Draw tries again.
        im.textureKey = key;
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& r : l.runs) {
            x0 = std::min(x0, r.x);
            y0 = std::min(y0, r.y);
            x1 = std::max(x1, r.x + r.w);
            y1 = std::max(y1, r.y + r.h);
        }
        // Whole-pixel origin for the picture; each run is then placed relative to it, and the same
        // origin positions the quad below.
        x0 = std::floor(x0);
        y0 = std::floor(y0);
        int w = std::max(1, int(std::ceil(x1 - x0)) + 2), h = std::max(1, int(std::ceil(y1 - y0)));
        SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surf) return;
        SDL_FillRect(surf, nullptr, 0);
        for (auto& r : l.runs) {
            const TextSpan& sp = im.spans[r.span];
            Color c = sp.color ? *sp.color : base;
            Fonts::SetSize(r.font, r.px);
            SDL_Surface* g = TTF_RenderUTF8_Blended(
                r.font, r.utf8.c_str(), {Channel(c.r), Channel(c.g), Channel(c.b), 255});
            if (!g) continue;
            // CopyMaxAlpha needs this exact pixel format, so other formats are converted first.
            SDL_Surface* argb = g->format->format == SDL_PIXELFORMAT_ARGB8888
                                    ? g
                                    : SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_ARGB8888, 0);
            if (argb) {
                SDL_LockSurface(argb);
                CopyMaxAlpha(argb, surf, int(std::lround(r.x - x0)), int(std::lround(r.y - y0)),
                             mathf::Clamp01(c.a));
                SDL_UnlockSurface(argb);
            }
            // argb may be g itself, so it is freed separately only when a conversion made a new
            // surface.
            if (argb && argb != g) SDL_FreeSurface(argb);
            SDL_FreeSurface(g);
        }
        im.texture = SDL_CreateTextureFromSurface(ctx.renderer, surf);
        SDL_FreeSurface(surf);
        if (!im.texture) return;
        SDL_SetTextureBlendMode(im.texture, SDL_BLENDMODE_BLEND);
        im.textureRenderer = ctx.renderer;
        im.texX = x0;
        im.texY = y0;
        im.texW = w;
        im.texH = h;
        im.texColored = colored;
        ++im.renders;
    }
    Color c = colored ? Color{1, 1, 1, color.a} * tint() : color * tint();
    c.a *= ctx.alpha;
    Rect r = rect();
    float s = ctx.scaleFactor;
    float left = r.min.x + im.texX / s, top = r.max.y - im.texY / s;
    DrawQuad(ctx, {{left, top - float(im.texH) / s}, {left + float(im.texW) / s, top}},
             {{0, 0}, {1, 1}}, c, im.texture);
}

}  // namespace engine::ui
