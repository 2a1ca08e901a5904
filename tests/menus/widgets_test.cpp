// The screens' small widgets: tab bars, settings switches, links in labels, interface followers
// and the pulsing advert button.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fixture.h"
#include "menus/widgets/follow_ui.h"
#include "menus/widgets/rich_text_link.h"
#include "menus/widgets/tab_group.h"
#include "menus/widgets/toggle_setting.h"
#include "menus/widgets/watch_video_button.h"
#include "platform/url_opener.h"

using namespace uit;
using veved::TabGroup;

namespace {

// The three colours differ from one another, so a button the group repaints by mistake shows up
// when compared with kButtonColor.
constexpr Color kButtonColor{0.2f, 0.3f, 0.4f, 1};
constexpr Color kActive{1, 0.8f, 0, 1};
constexpr Color kInactive{0.5f, 0.5f, 0.5f, 1};

// Three tabs along the top, each over its page: tabs 0 and 1 carry a picture, tab 2 does not.
class Tabs : public UiTest {
protected:
    // The fields, pages and listener are all in place before the first frame runs, because the
    // group opens activeTab on that frame. A listener added later would miss the first raise.
    TabGroup* Make(int32_t activeTab) {
        auto* bar = GameObject::Create("Tabs", canvas->gameObject());
        group = bar->AddComponent<TabGroup>();
        group->activeColor = kActive;
        group->inactiveColor = kInactive;
        group->activeTab = activeTab;
        for (int j = 0; j < 3; ++j) {
            std::string n = std::to_string(j);
            // No parent is passed here, so the tab buttons are not made as children of the bar and
            // can outlive it when a test destroys it.
            Image* back = Box(("Tab" + n).c_str(), TabAt(j), {300, 150}, kButtonColor);
            back->sprite = "back" + n;
            TabGroup::TabbedPage p;
            p.tab = back->gameObject()->AddComponent<Button>();
            if (j < 2) {
                Image* icon = Box("Icon", {0, 0}, {80, 80}, Color::White(), back->gameObject());
                // The picture covers the middle of the tab, where the tests tap. With its raycast
                // off, the tap reaches the button's own image.
                icon->raycastTarget = false;
                p.image = icon;
                p.activeSprite = "on" + n;
                p.inactiveSprite = "off" + n;
            }
            // The page spans y -700 to 300 and the tabs 725 to 875, so an open page never lies
            // over a tab and takes its tap.
            p.page = Element(("Page" + n).c_str(), {0, -200}, {900, 1000})->gameObject();
            group->pages.push_back(p);
        }
        group->onTabChanged.Add([this](int32_t i) { raised.push_back(i); });
        return group;
    }
    // The x positions are -340, 0 and 340. With tabs 300 wide this leaves 40 units between
    // neighbours, so a tap at a centre can hit only one tab.
    static Vec2 TabAt(int j) { return {float(j - 1) * 340, 800}; }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto& p : group->pages) out.push_back(p.page->activeSelf());
        return out;
    }
    Image* Back(int j) const {
        return group->pages[size_t(j)].tab->gameObject()->GetComponent<Image>();
    }

    // The scene owns the bar. Once a test destroys it, Shown and Back must not be called, since
    // both read through this pointer.
    TabGroup* group = nullptr;
    std::vector<int32_t> raised;
};

// Tab 2 is used because it differs from the default of zero and has no picture, so its highlight
// is the button's colour, while tab 0 shows its inactive sprite.
TEST_F(Tabs, StartOpensTheSceneTabAndRaisesIt) {
    Make(2);
    // Building the bar raises nothing. The single 2 below comes from the first frame.
    EXPECT_TRUE(raised.empty());
    Engine::StepFrames(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(raised, (std::vector<int32_t>{2}));
    EXPECT_EQ(Back(2)->color, kActive);
    EXPECT_EQ(group->pages[0].image->sprite, "off0");
}

TEST_F(Tabs, OpenTabShowsOnePageAndRaisesEveryTimeEvenOutOfRange) {
    Make(0);
    Engine::StepFrames(1);
    // Drops the 0 raised on the first frame, so the list holds only what the OpenTab calls raise.
    raised.clear();
    struct Case {
        int32_t index;
        std::vector<bool> shown;
        const char* sprite0;
        const char* sprite1;
        Color color2;
    };
    // The rows run in order on one bar, each starting from the state the last one left. Indexes 3
    // and -1 close every page yet are still stored and raised, and the final 0 shows the bar
    // recovers from them.
    const Case cases[] = {
        {1, {false, true, false}, "off0", "on1", kInactive},
        {1, {false, true, false}, "off0", "on1", kInactive},  // already open: raised again
        {2, {false, false, true}, "off0", "off1", kActive},
        {3, {false, false, false}, "off0", "off1", kInactive},
        {-1, {false, false, false}, "off0", "off1", kInactive},
        {0, {true, false, false}, "on0", "off1", kInactive},
    };
    std::vector<int32_t> want;
    for (const auto& c : cases) {
        group->OpenTab(c.index);
        want.push_back(c.index);
        EXPECT_EQ(Shown(), c.shown) << c.index;
        EXPECT_EQ(group->activeTab, c.index);
        EXPECT_EQ(group->pages[0].image->sprite, c.sprite0) << c.index;
        EXPECT_EQ(group->pages[1].image->sprite, c.sprite1) << c.index;
        EXPECT_EQ(Back(2)->color, c.color2) << c.index;
        // A tab with a picture keeps its button's colour; one without keeps its sprite.
        EXPECT_EQ(Back(0)->color, kButtonColor) << c.index;
        EXPECT_EQ(Back(1)->color, kButtonColor) << c.index;
        EXPECT_EQ(Back(2)->sprite, "back2") << c.index;
    }
    EXPECT_EQ(raised, want);
}

// The first frame raises 0, then the three taps add 1, 1 and 2, which makes the four entries
// expected at the end.
TEST_F(Tabs, TappingATabOpensItAndTappingItAgainRaisesAgain) {
    Make(0);
    Engine::StepFrames(1);
    Tap(Px(TabAt(1)));
    Tap(Px(TabAt(1)));
    Tap(Px(TabAt(2)));
    EXPECT_EQ(raised, (std::vector<int32_t>{0, 1, 1, 2}));
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true}));
    // A destroyed bar leaves its buttons harmless.
    GameObject::Destroy(group->gameObject());
    // A frame passes between destroying the bar and the tap. A fifth entry in the list would mean
    // the button still reached the group.
    Engine::StepFrames(1);
    Tap(Px(TabAt(0)));
    EXPECT_EQ(raised.size(), 4u);
}

class Switch : public UiTest {
protected:
    // The component does not listen to the button by itself here: the click is wired by hand, as a
    // screen would do it. The handler holds a Ref instead of a raw pointer to the toggle.
    void SetUp() override {
        UiTest::SetUp();
        Image* back = Box("Switch", {0, 0}, {200, 100});
        toggle = back->gameObject()->AddComponent<veved::ToggleSetting>();
        toggle->knobOn = Box("KnobOn", {50, 0}, {80, 80}, Color::White(), back->gameObject());
        toggle->knobOff = Box("KnobOff", {-50, 0}, {80, 80}, Color::White(), back->gameObject());
        // Neither knob takes presses, so a tap anywhere on the switch goes to the button behind
        // them.
        toggle->knobOn->raycastTarget = toggle->knobOff->raycastTarget = false;
        auto* button = back->gameObject()->AddComponent<Button>();
        button->onClick.Add([t = Ref<veved::ToggleSetting>(toggle)] { t->OnClick(); });
        toggle->onToggleChanged.Add([this](bool on) { raised.push_back(on); });
    }
    // Reads on-knob first, then off-knob. Exactly one is true after a SetState, but both are true
    // before it, since both are created active.
    std::pair<bool, bool> Knobs() const {
        return {toggle->knobOn->gameObject()->activeSelf(),
                toggle->knobOff->gameObject()->activeSelf()};
    }
    veved::ToggleSetting* toggle = nullptr;
    std::vector<bool> raised;
};

TEST_F(Switch, SetStateRaisesOnlyWhenAskedAndAClickAlwaysRaises) {
    // Nothing runs at start: the knobs stay as the screen left them.
    toggle->isOn = true;
    Engine::StepFrames(2);
    EXPECT_EQ(Knobs(), std::make_pair(true, true));

    // With false as the second argument the state and the knobs change but no listener hears of
    // it, which is why the list is still empty after two calls.
    toggle->SetState(false, false);
    EXPECT_EQ(Knobs(), std::make_pair(false, true));
    toggle->SetState(true, false);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(Knobs(), std::make_pair(true, false));
    EXPECT_TRUE(raised.empty());

    toggle->SetState(true, true);  // no change, still raised
    Tap(Px({0, 0}));
    Tap(Px({0, 0}));
    toggle->OnClick();
    // The forced SetState gives true, the two taps give false and true, and the direct OnClick
    // gives false. Each click flips the state first and raises the new value.
    EXPECT_EQ(raised, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(Knobs(), std::make_pair(false, true));
}

// The opener records instead of starting a browser.
class Links : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // Returning true reports the page as opened. The handler captures the fixture, so it must
        // be removed before the fixture goes away.
        platform::Url::SetOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener is set for the whole program, so leaving it in place would let a later suite
        // call into a destroyed fixture.
        platform::Url::SetOpener(nullptr);
        UiTest::TearDown();
    }
    std::vector<std::string> opened;
};

// OpenLink is called directly, with no label on the object, so this covers the address check alone
// and the next test covers finding the link under a tap.
TEST_F(Links, OnlyHttpAndHttpsPagesOpen) {
    auto* link = GameObject::Create("Link")->AddComponent<veved::RichTextLink>();
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://veved.example/terms", true},
        {"http://veved.example", true},
        {"HTTPS://Veved.Example/Privacy?x=1#top", true},
        {"javascript:alert(1)", false},
        {"JavaScript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"terms.html", false},
        {"//veved.example/terms", false},
        {"https://", false},
        {"http:///etc/passwd", false},
        {"https:veved.example", false},
        {"ftp://veved.example", false},
        {"mailto:a@veved.example", false},
        {" https://veved.example", false},
        {"https://veved.example/a b", false},
        {"https://veved.example/\n--flag", false},
        {"data:text/html,<b>x</b>", false},
    };
    for (const auto& c : cases) {
        // Log and list are emptied for each row; otherwise a warning from an earlier refused
        // address would count for this one.
        Log::Clear();
        opened.clear();
        link->OpenLink(c.url);
        // The opener must get the address exactly as written, once: the upper-case row is expected
        // back with its capitals, not normalised.
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{})
            << c.url;
        EXPECT_EQ(Log::Contains(LogLevel::Warning, "Refused to open"), !c.opens) << c.url;
    }
}

TEST_F(Links, ATapOpensTheLinkUnderItAndNothingElsewhere) {
    auto* t = Element("Terms", {0, 0}, {1000, 200})->gameObject()->AddComponent<Text>();
    t->fontSize = 50;
    t->alignment = TextAnchor::MiddleLeft;
    t->text =
        "Read <link=\"https://veved.example/terms\">the terms</link> or "
        "<link=\"javascript:alert(1)\">this</link> now";
    t->gameObject()->AddComponent<veved::RichTextLink>();
    // The link areas are read only after a frame has run with the text in place.
    Engine::StepFrames(1);
    auto areas = t->LinkAreas();
    ASSERT_EQ(areas.size(), 2u);

    // The areas are in screen pixels already, so they go to Tap as they are, while canvas
    // positions need Px first.
    Tap(areas[0].screen.center());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://veved.example/terms"}));
    // The label is 1000 wide and left aligned, so its text begins at -500 and this tap lands 10
    // units into the first word.
    Tap(Px({-490, 0}));                                             // on "Read"
    Tap({areas[1].screen.max.x + 30, areas[1].screen.center().y});  // on "now"
    Tap(Px({0, 300}));                                              // off the label
    EXPECT_EQ(opened.size(), 1u);
    // Having no refusal in the log shows that the three taps found no link at all, rather than
    // finding one and rejecting it.
    EXPECT_FALSE(Log::Contains(LogLevel::Warning, "Refused"));
    Tap(areas[1].screen.center());
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "javascript:alert(1)"));
}

class Follow : public UiTest {
protected:
    // The camera stands off the origin, so a follower that forgot the camera's position would end
    // up 3 and 2 units away from where it should be.
    void SetUp() override {
        UiTest::SetUp();
        auto* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->SetPosition({3, -2});
        cam->AddComponent<Camera>()->orthographicSize = 5;
    }
};

// Covers each source a follower can have: the element with a fallback object, the element alone,
// the object alone, and neither.
TEST_F(Follow, PlacesOnceOverTheElementOrTheObjectPlusTheOffset) {
    // 540 x 960 window, 5 units above and below the camera: the right edge is 5 * 540 / 960 out.
    RectTransform* centre = Element("Centre", {0, 0}, {100, 100});
    RectTransform* edge = Element("Edge", {540, 0}, {100, 100});
    auto* target = GameObject::Create("Target");
    target->SetPosition({-4, 7});
    target->SetLocalZ(1);

    auto make = [](const char* name, RectTransform* rt, GameObject* basic) {
        auto* obj = GameObject::Create(name);
        auto* f = obj->AddComponent<veved::FollowUI>();
        f->rectTransform = rt;
        f->basicTransform = basic;
        f->offset = {0.5f, 1, 2};
        return obj;
    };
    // Following the target instead would give (-3.5, 8), far from the expected (3.5, -1), so the
    // check below tells the two sources apart.
    GameObject* onCentre = make("OnCentre", centre, target);  // the element wins
    GameObject* onEdge = make("OnEdge", edge, nullptr);
    GameObject* onTarget = make("OnTarget", nullptr, target);
    GameObject* lost = make("Lost", nullptr, nullptr);
    // Set before the first frame, so the check that it is still at (9, 9) shows the follower
    // without a source left its object alone, offset included.
    lost->SetPosition({9, 9});
    Engine::StepFrames(1);

    auto near = [](Vec2 a, Vec2 b) {
        return std::fabs(a.x - b.x) < 1e-3f && std::fabs(a.y - b.y) < 1e-3f;
    };
    EXPECT_TRUE(near(onCentre->position(), {3.5f, -1}));
    EXPECT_FLOAT_EQ(onCentre->localZ(), 2);
    // 5 * 540 / 960 is 2.8125, so x is 3 + 2.8125 + 0.5 = 6.3125, and y is -2 + 1 = -1.
    EXPECT_TRUE(near(onEdge->position(), {3 + 5 * 540.f / 960.f + 0.5f, -1}));
    EXPECT_TRUE(near(onTarget->position(), {-3.5f, 8}));
    // Depth adds up too: the target's 1 plus the offset's 2. Over an interface element it is the
    // offset's 2 alone.
    EXPECT_FLOAT_EQ(onTarget->localZ(), 3);
    EXPECT_TRUE(near(lost->position(), {9, 9}));
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "nothing to follow"));

    // Later moves are not followed.
    centre->anchoredPosition = {200, 300};
    centre->Apply();
    target->SetPosition({0, 0});
    Engine::StepFrames(3);
    EXPECT_TRUE(near(onCentre->position(), {3.5f, -1}));
    EXPECT_TRUE(near(onTarget->position(), {-3.5f, 8}));
}

// The pulse runs between the scale the object had at the start, 2, and targetScale, 3. It follows
// game time, so a time scale of 0 freezes it.
TEST_F(UiTest, WatchVideoButtonPulsesOneLegPerOneOverSpeedAndHoldsWhilePaused) {
    auto* obj = GameObject::Create("WatchVideo");
    obj->SetLocalScale({2, 2});
    auto* pulse = obj->AddComponent<veved::WatchVideoButton>();
    pulse->targetScale = 3;
    pulse->speed = 2;  // half a second a leg: 30 frames

    // Frames until the scale reaches `to`, with both axes alike all the way.
    auto framesTo = [&](float to) {
        // The 200 frame limit keeps a stuck pulse from hanging the test. The -1 returned then
        // fails every expectation on the count.
        for (int n = 1; n <= 200; ++n) {
            Engine::StepFrames(1);
            Vec2 s = obj->localScale();
            EXPECT_FLOAT_EQ(s.x, s.y);
            // The scale has to land on the end of the leg, not merely pass near it, because the
            // next leg is counted from this frame.
            if (std::fabs(s.x - to) < 1e-4f) return n;
        }
        return -1;
    };
    int up = framesTo(3);
    EXPECT_NEAR(up, 30, 1);
    EXPECT_NEAR(framesTo(2), 30, 1);
    EXPECT_NEAR(framesTo(3), 30, 1);

    // Ten frames into the shrinking leg, plus the one run after the pause, leave 30 - 11 = 19 for
    // the count further down.
    Engine::StepFrames(10);
    float held = obj->localScale().x;
    EXPECT_LT(held, 3);
    Time::SetTimeScale(0);
    Engine::StepFrames(20);
    EXPECT_FLOAT_EQ(obj->localScale().x, held);
    Time::SetTimeScale(1);
    Engine::StepFrames(1);
    EXPECT_LT(obj->localScale().x, held);  // goes on the way it was going

    // Paused right at the small end, it starts growing again at once when time runs.
    EXPECT_NEAR(framesTo(2), 19, 1);
    // The scale is at 2 exactly here, because framesTo has just returned on reaching it.
    Time::SetTimeScale(0);
    Engine::StepFrames(3);
    EXPECT_FLOAT_EQ(obj->localScale().x, 2);
    Time::SetTimeScale(1);
    Engine::StepFrames(1);
    EXPECT_GT(obj->localScale().x, 2);
}

}  // namespace
