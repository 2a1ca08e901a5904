// Labels: markup, links, fonts of every script, fitting and the cache of rendered text.
#include <algorithm>
#include <cmath>

#include "engine/ui/fonts.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text.h"
#include "ui_fixture.h"

using namespace uit;

namespace {

TEST(RichText, ParsesTagsAndKeepsWhatItDoesNotKnow) {
    struct Case {
        const char* markup;
        std::vector<std::string> texts;
    };
    // Known tags split the text into spans and vanish from it. Unknown tags, bad values and stray
    // closing tags stay as literal text, while an unclosed tag is still removed.
    const Case cases[] = {
        {"plain", {"plain"}},
        {"a <b>bold</b> word", {"a ", "bold", " word"}},
        {"<size=20>small</size><size=150%>big</size>", {"small", "big"}},
        {"<color=#ff000080>red</color>", {"red"}},
        {"<link=\"terms\">Terms</link> and <link=privacy>Privacy</link>",
         {"Terms", " and ", "Privacy"}},
        {"<i>kept</i> <size=x>kept</size> 1 < 2", {"<i>kept</i> <size=x>kept</size> 1 < 2"}},
        {"<b>unclosed", {"unclosed"}},
        {"</b>stray", {"</b>stray"}},
    };
    for (const auto& c : cases) {
        // The second argument is the base size that percentages refer to: with 40, a size of 50%
        // gives 20.
        auto spans = ParseRichText(c.markup, 40);
        std::vector<std::string> texts;
        for (auto& s : spans) texts.push_back(s.text);
        EXPECT_EQ(texts, c.texts) << c.markup;
    }
    auto s = ParseRichText("<b>x<size=20>y<color=#00ff00>z</color></size></b>", 40);
    // An assertion that stops the test, because the lines below index the spans.
    ASSERT_EQ(s.size(), 3u);
    // The innermost span inherits from every tag open around it: bold, size 20 and the colour. The
    // first span has no colour of its own, so its optional is empty.
    EXPECT_TRUE(s[2].bold);
    EXPECT_FLOAT_EQ(s[2].size, 20);
    ASSERT_TRUE(s[2].color.has_value());
    EXPECT_EQ(*s[2].color, (Color{0, 1, 0, 1}));
    EXPECT_FALSE(s[0].color.has_value());
    EXPECT_FLOAT_EQ(ParseRichText("<size=50%>h</size>", 40)[0].size, 20);
    EXPECT_EQ(ParseRichText("<link=\"terms\">T</link>", 40)[0].link, "terms");
    // Accented Latin and Cyrillic letters are raised, as are plain Greek ones; ß and the accented
    // έ stay as they are.
    EXPECT_EQ(ToUpper("straße à ñ ωμέγα привет"), "STRAßE À Ñ ΩΜέΓΑ ПРИВЕТ");
}

class Labels : public UiTest {
protected:
    // The maximum size follows the requested one, so turning on best fit alone cannot draw the
    // text larger than asked.
    Text* Label(const std::string& s, Vec2 pos, Vec2 size, float fontSize = 60) {
        auto* t = Element("label", pos, size)->gameObject()->AddComponent<Text>();
        t->text = s;
        t->fontSize = fontSize;
        t->maxFontSize = fontSize;
        return t;
    }
};

TEST_F(Labels, EveryScriptDrawsGlyphs) {
    // Without fonts every sample would fail for the same reason, so the test stops here.
    ASSERT_TRUE(Fonts::Available());
    const char* samples[] = {"Level 12", "Niveau terminé", "Уровень", "レベル",
                             "레벨",     "关卡",           "關卡"};
    for (const char* s : samples) {
        // Each sample gets a fresh scene, so ink from the previous one cannot count. The canvas
        // must be created again too, before Label hangs anything on it.
        Engine::Reset();
        SceneManager::LoadScene("UiTest", false);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        Label(s, {0, 0}, {800, 200});
        auto f = Frame();
        int lit = Lit(f, Px({-400, -100}), Px({400, 100}));
        EXPECT_GT(lit, 300) << s;
        // The area between the screen's origin and the label's lower-left corner must stay empty.
        EXPECT_EQ(Lit(f, {0, 0}, Px({-400, -100})), 0) << s;
    }
}

TEST_F(Labels, LinkClickRaisesItsIdAndTextElsewhereDoesNothing) {
    auto* t = Label("Read <link=\"terms\">the terms</link> now", {0, 0}, {1000, 200}, 50);
    // The box is 1000 wide and centred, so left-aligned text begins at -500 and the tap at -490
    // falls on the first word.
    t->alignment = TextAnchor::MiddleLeft;
    std::vector<std::string> got;
    t->onLinkClick.Add([&](const std::string& id) { got.push_back(id); });
    Engine::StepFrames(1);
    auto areas = t->LinkAreas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].id, "terms");
    EXPECT_GT(areas[0].screen.width(), 40);
    // Link areas are already in screen pixels, so this point needs no Px conversion.
    Tap(areas[0].screen.center());
    EXPECT_EQ(got, (std::vector<std::string>{"terms"}));
    Tap({areas[0].screen.max.x + 40, areas[0].screen.center().y});  // on "now"
    Tap(Px({-490, 0}));                                             // on "Read"
    EXPECT_EQ(got.size(), 1u);
}

TEST_F(Labels, WrapBestFitAndUpperCase) {
    auto* wrapped = Label("one two three four five six seven eight", {0, 400}, {400, 800}, 60);
    wrapped->alignment = TextAnchor::UpperLeft;
    // The preferred width is that of the unwrapped text, so it may exceed the box even with
    // wrapping on.
    Vec2 pref = wrapped->PreferredSize();
    EXPECT_GT(pref.x, 400);  // on one line it would not fit

    auto* fit = Label("a rather long line that must shrink", {0, -400}, {500, 140}, 80);
    // With wrapping off the text must fit on a single line, which leaves shrinking as the only
    // way.
    fit->wrap = false;
    fit->bestFit = true;
    fit->minFontSize = 10;
    fit->maxFontSize = 80;
    float size = fit->renderedFontSize();
    EXPECT_LT(size, 80);
    EXPECT_GE(size, 10);
    // The fitted size is worked out again from the new text, with no frame in between, and goes
    // back up to the maximum.
    fit->text = "short";
    EXPECT_FLOAT_EQ(fit->renderedFontSize(), 80.f);

    auto* lower = Label("shout", {0, 0}, {600, 120});
    float w = lower->PreferredSize().x;
    lower->upperCase = true;
    EXPECT_GT(lower->PreferredSize().x, w);

    auto f = Frame();
    // Wrapped: ink well below the first line, all inside the 400 wide box.
    EXPECT_GT(Lit(f, Px({-200, 400 + 400 - 300}), Px({200, 400 + 400 - 100})), 100);
    EXPECT_EQ(Lit(f, Px({210, 0}), Px({540, 800})), 0);
}

// Each word is a link, so its boxes show where the wrap put it: one box per line it lies on.
TEST_F(Labels, WrapBreaksKoreanAtSpacesAndChineseOrJapaneseAnywhere) {
    struct Case {
        const char* markup;
        float width;
        std::vector<int> boxesPerLink;  // links "a", "b", ... in order
        int lines;
    };
    // Nine full-width characters at size 60 take about 540 units, more than the 400 wide box. The
    // Chinese and Japanese links therefore split into two boxes on two lines, while the Korean
    // word of the same length stays in one.
    const Case cases[] = {
        {"<link=a>hello</link> <link=b>world</link>", 250, {1, 1}, 2},
        {"<link=a>안녕하세요</link> <link=b>반갑습니다</link>", 400, {1, 1}, 2},
        // A word wider than the box stays whole, as a Latin one does.
        {"<link=a>대한민국만세입니다</link>", 400, {1}, 1},
        {"<link=a>안녕</link> <link=b>하세요</link> <link=c>반가워</link>", 1000, {1, 1, 1}, 1},
        {"<link=a>こんにちは世界です</link>", 400, {2}, 2},
        {"<link=a>今天天气很好我们去</link>", 400, {2}, 2},
    };
    for (const auto& c : cases) {
        Engine::Reset();
        SceneManager::LoadScene("UiTest", false);
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        auto* t = Label(c.markup, {0, 0}, {c.width, 800}, 60);
        t->alignment = TextAnchor::UpperLeft;
        auto areas = t->LinkAreas();
        std::vector<int> boxes(c.boxesPerLink.size(), 0);
        std::vector<float> tops;
        for (auto& a : areas) {
            // Maps "a" to 0, "b" to 1 and so on. An id below "a" wraps to a huge index, so the one
            // comparison rejects both kinds of stray id.
            size_t i = size_t(a.id[0] - 'a');
            if (i < boxes.size()) ++boxes[i];
            // Boxes whose tops differ by less than a pixel count as one line, so the number of
            // distinct tops is the number of lines.
            if (std::none_of(tops.begin(), tops.end(),
                             [&](float y) { return std::fabs(y - a.screen.max.y) < 1; }))
                tops.push_back(a.screen.max.y);
        }
        EXPECT_EQ(boxes, c.boxesPerLink) << c.markup;
        EXPECT_EQ(int(tops.size()), c.lines) << c.markup;
    }
}

TEST_F(Labels, RenderedTextIsCachedUntilItChanges) {
    auto* t = Label("cached", {0, 0}, {600, 150});
    Frame();
    Frame();
    EXPECT_EQ(t->renderCount(), 1);
    // A new colour must not cause another render, so the count stays at 1. At half alpha full red
    // comes out near 128, hence the threshold of 100 below.
    t->color = {1, 0, 0, 0.5f};  // plain labels are tinted when drawn
    auto f = Frame();
    EXPECT_EQ(t->renderCount(), 1);
    Uint32 brightest = 0;
    // These are screen pixels around the centre of the 540 x 960 screen, (270, 480), where the
    // label lies. Only the red byte is kept, and it can be compared unshifted.
    for (int y = 440; y < 520; ++y)
        for (int x = 150; x < 400; ++x)
            brightest = std::max(brightest, At(f, {float(x), float(y)}) & 0xFF0000);
    EXPECT_GT(brightest >> 16, 100u);
    t->text = "changed";
    Frame();
    EXPECT_EQ(t->renderCount(), 2);
}

}  // namespace
