#pragma once
// The label faces: Noto Sans (else DejaVu Sans) for Latin, Greek and Cyrillic, Noto Sans CJK
// for Korean, Japanese and Chinese, DejaVu Sans for the symbols the others lack. A text takes
// its main face from its characters (Hangul: Korean, kana: Japanese, Han alone: the Han region
// set here); a character its face cannot draw falls back along the chain, glyph by glyph.
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine::ui::Fonts {

enum class HanRegion { Japanese, Korean, SimplifiedChinese, TraditionalChinese };

// Which CJK face draws text written in Han characters alone (follow the game's language).
void SetHanRegion(HanRegion region);
HanRegion hanRegion();

// False when no face could be opened (the labels then draw nothing).
bool Available();
// The main face for a whole text.
TTF_Font* PrimaryFor(const std::u32string& text, bool bold);

struct FaceRun {
    std::u32string text;
    TTF_Font* font;
};
// Cuts text into runs, each of the face that draws it.
std::vector<FaceRun> SplitByFace(const std::u32string& text, TTF_Font* primary, bool bold);

bool IsCjk(char32_t c);
// Sets the face's pixel size; a no-op when it already has it (a change empties its glyph cache).
void SetSize(TTF_Font* font, int px);

}  // namespace engine::ui::Fonts
