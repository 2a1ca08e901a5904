/*
 * Finds font files on disk, opens them on first need and decides which face draws each character.
 * PrimaryFor picks a main face from the scripts in a text, and SplitByFace cuts the text where
 * that face lacks a glyph; both get their fonts from Face, which keeps one per kind and weight.
 * The file index, the open faces and the failed attempts stay in statics without locks, so calls
 * must not overlap, and fonts installed while the program runs are not noticed.
 */
#include "engine/ui/fonts.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/log.h"

namespace engine::ui::Fonts {

namespace {

// The four kinds from kJapanese to kTraditional must stay together and in the order of the cjk
// table in Candidates, which is indexed by their distance from kJapanese.
enum Kind { kLatin, kJapanese, kKorean, kChinese, kTraditional, kSymbols, kKinds };

// Read at each choice of face, so a change affects later calls but not runs already cut.
HanRegion region = HanRegion::SimplifiedChinese;

struct FaceFile {
    const char* regular;
    const char* bold;
    // Which face to open inside a collection file; 0 for a plain font file.
    int index;
};

// First file found wins.
const std::vector<FaceFile>& Candidates(Kind k) {
    static const std::vector<FaceFile> latin = {{"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", 0},
                                                {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", 0}};
    static const std::vector<FaceFile> cjk[4] = {
        {{"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 0}},
        {{"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 1}},
        {{"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 2}},
        {{"NotoSansCJK-Regular.ttc", "NotoSansCJK-Bold.ttc", 3}}};
    static const std::vector<FaceFile> symbols = {{"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", 0}};
    if (k == kLatin) return latin;
    if (k == kSymbols) return symbols;
    // For example kKorean is 2 and kJapanese is 1, so Korean takes entry 1.
    return cjk[k - kJapanese];
}

// Walks the font directories once and keeps a map from file name to path. When a name occurs
// twice, emplace keeps the path found first.
std::optional<std::string> FindFile(const std::string& name) {
    static std::map<std::string, std::string> index;
    static bool scanned = false;
    if (!scanned) {
        scanned = true;
        std::error_code ec;
        for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
            // With an error code a missing or unreadable root ends its own loop instead of
            // throwing, and the next root is still scanned.
            std::filesystem::recursive_directory_iterator it(root, ec), end;
            for (; !ec && it != end; it.increment(ec))
                if (it->is_regular_file(ec))
                    index.emplace(it->path().filename().string(), it->path().string());
        }
    }
    auto it = index.find(name);
    if (it == index.end()) return std::nullopt;
    return it->second;
}

bool InitTtf() {
    static int state = 0;  // 0 untried, 1 up, -1 failed
    if (state == 0) {
        // A library that is already running is accepted as it is. A failure is remembered too, so
        // it is logged once.
        state = (TTF_WasInit() || TTF_Init() == 0) ? 1 : -1;
        if (state < 0)
            Log::Error(std::string("Could not start the font library: ") + TTF_GetError());
    }
    return state > 0;
}

// The faces opened so far, closed when the program ends (the leak checker counts them else).
struct OpenFaces : std::map<std::pair<int, bool>, TTF_Font*> {
    ~OpenFaces() {
        for (auto& [key, font] : *this) TTF_CloseFont(font);
    }
};

// Returns the cached face, or null. A failed search is recorded in tried, so later calls neither
// search again nor repeat the log message.
TTF_Font* Face(Kind k, bool bold) {
    static OpenFaces opened;
    static std::map<std::pair<int, bool>, bool> tried;
    auto key = std::make_pair(int(k), bold);
    if (auto it = opened.find(key); it != opened.end()) return it->second;
    if (tried[key] || !InitTtf()) return nullptr;
    tried[key] = true;
    TTF_Font* f = nullptr;
    for (const auto& c : Candidates(k)) {
        // The regular file of a candidate is tried before the next candidate's bold one: with only
        // NotoSans-Regular and DejaVuSans-Bold installed, bold Latin uses NotoSans-Regular.
        for (const char* file : {bold ? c.bold : c.regular, c.regular}) {
            if (auto path = FindFile(file)) f = TTF_OpenFontIndex(path->c_str(), 32, c.index);
            if (f) break;
        }
        if (f) break;
    }
    if (!f && k == kLatin) Log::Error("No font found for labels (Noto Sans or DejaVu Sans).");
    if (f) opened[key] = f;
    return f;
}

Kind RegionKind() {
    switch (region) {
        case HanRegion::Japanese:
            return kJapanese;
        case HanRegion::Korean:
            return kKorean;
        case HanRegion::TraditionalChinese:
            return kTraditional;
        default:
            return kChinese;
    }
}

bool IsHangul(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
           (c >= 0xAC00 && c <= 0xD7AF);
}
bool IsKana(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
           (c >= 0xFF66 && c <= 0xFF9F);
}

// May open the face, so a fallback font costs nothing until some character needs it.
TTF_Font* Provides(Kind k, bool bold, char32_t c) {
    TTF_Font* f = Face(k, bold);
    return f && TTF_GlyphIsProvided32(f, Uint32(c)) ? f : nullptr;
}

}  // namespace

// Faces are shared between callers, so set the size before each use. It must be changed only
// through here, or the remembered size goes stale.
void SetSize(TTF_Font* font, int px) {
    static std::map<TTF_Font*, int> current;
    int& cur = current[font];
    if (cur == px) return;
    cur = px;
    TTF_SetFontSize(font, px);
}

void SetHanRegion(HanRegion r) { region = r; }
HanRegion hanRegion() { return region; }

bool Available() { return Face(kLatin, false) != nullptr; }

// Wider than Han: CJK punctuation and full-width forms count as well, so a text of just those also
// takes the region's face.
bool IsCjk(char32_t c) {
    return IsHangul(c) || IsKana(c) || (c >= 0x2E80 && c <= 0x2FDF) ||
           (c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x4DBF) ||
           (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FA1F);
}

TTF_Font* PrimaryFor(const std::u32string& text, bool bold) {
    bool hangul = false, kana = false, cjk = false;
    for (char32_t c : text) {
        hangul = hangul || IsHangul(c);
        kana = kana || IsKana(c);
        cjk = cjk || IsCjk(c);
    }
    // One Hangul character outweighs any kana, and one kana any Han, since those scripts reveal
    // the language while Han alone does not.
    Kind k = hangul ? kKorean : kana ? kJapanese : cjk ? RegionKind() : kLatin;
    if (TTF_Font* f = Face(k, bold)) return f;
    return Face(kLatin, bold);
}

// Joining the runs gives back the text in order, unless primary is null, in which case every
// character is dropped. Spaces and control characters stay with primary and so do not break a run.
std::vector<FaceRun> SplitByFace(const std::u32string& text, TTF_Font* primary, bool bold) {
    std::vector<FaceRun> runs;
    for (char32_t c : text) {
        TTF_Font* f = primary;
        if (c > 0x20 && primary && !TTF_GlyphIsProvided32(primary, Uint32(c))) {
            TTF_Font* alt = nullptr;
            for (Kind k : {kLatin, RegionKind(), kKorean, kJapanese, kSymbols})
                if ((alt = Provides(k, bold, c))) break;
            // When no face has the glyph, the character stays with primary.
            if (alt) f = alt;
        }
        if (!f) continue;
        if (runs.empty() || runs.back().font != f) runs.push_back({{}, f});
        runs.back().text.push_back(c);
    }
    return runs;
}

}  // namespace engine::ui::Fonts
