// The touch router: who takes a touch, what it blocks, and what the game below still sees.
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_fixture.h"

using namespace uit;

namespace {

class Touch : public UiTest {
protected:
    Button* MakeButton(const char* name, Vec2 pos, int* clicks, GameObject* parent = nullptr) {
        auto* img = Box(name, pos, {200, 100}, Color::White(), parent);
        auto* b = img->gameObject()->AddComponent<Button>();
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(Touch, BlockingGroupStopsTouchesToWhatLiesBelow) {
    int under = 0, beside = 0;
    MakeButton("under", {0, 400}, &under);
    MakeButton("beside", {0, -400}, &beside);
    // A fade-like cover over the top half, drawn after the buttons: it swallows touches.
    auto* cover = Element("cover", {0, 480}, {1080, 960});
    auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    cover->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0.5f};

    Tap(Px({0, 400}));
    EXPECT_EQ(under, 0);
    Tap(Px({0, -400}));
    EXPECT_EQ(beside, 1);

    // Without its picture the non-interactable blocking group still stops touches over itself.
    cover->gameObject()->GetComponent<Image>()->raycastTarget = false;
    Tap(Px({0, 400}));
    EXPECT_EQ(under, 0);

    group->blocksRaycasts = false;  // the cover lets touches through
    Tap(Px({0, 400}));
    EXPECT_EQ(under, 1);
}

TEST_F(Touch, TopCanvasAndLaterSiblingsTakeTheTouch) {
    int low = 0, high = 0, top = 0;
    MakeButton("low", {0, 0}, &low);
    MakeButton("high", {0, 0}, &high);  // later sibling: on top
    Tap(Px({0, 0}));
    EXPECT_EQ(low, 0);
    EXPECT_EQ(high, 1);

    // A canvas of higher order, made later or earlier, is above.
    auto* popup = GameObject::Create("Popup")->AddComponent<Canvas>();
    popup->sortingOrder = 10;
    MakeButton("top", {0, 0}, &top, popup->gameObject());
    canvas->sortingOrder = 5;
    Tap(Px({0, 0}));
    EXPECT_EQ(top, 1);
    EXPECT_EQ(high, 1);
}

TEST_F(Touch, ClickNeedsPressAndReleaseOnTheSameControl) {
    int clicks = 0;
    auto* b = MakeButton("b", {0, 0}, &clicks);
    // Released outside: no click.
    Input::InjectPointerDown(Px({0, 0}));
    Engine::StepFrames(1);
    EXPECT_TRUE(b->isPressed());
    Input::InjectPointerUp(Px({400, 800}));
    Engine::StepFrames(1);
    EXPECT_EQ(clicks, 0);
    // A disabled button swallows the tap without clicking, and shows its disabled tint.
    b->interactable = false;
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->targetGraphic->tint(), b->colors.disabledColor);
    b->interactable = true;
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks, 1);
    // A listener that throws is logged; the router goes on.
    b->onClick.Add([] { throw std::runtime_error("bad listener"); });
    Tap(Px({0, 0}));
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "bad listener"));
}

TEST_F(Touch, TouchesOnTheInterfaceAreConsumedOthersReachTheGame) {
    int clicks = 0;
    MakeButton("b", {0, 0}, &clicks);
    struct Probe : Component {
        int seen = 0;
        void Update() override {
            if (Input::GetPointer() && !Input::pointerConsumed()) ++seen;
        }
    };
    auto* probe = GameObject::Create("game")->AddComponent<Probe>();
    Engine::StepFrames(1);

    Input::InjectPointerDown(Px({0, 0}));
    Engine::StepFrames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    // Moving off the button keeps the touch the interface's.
    Input::InjectPointerMove(Px({0, 700}));
    Engine::StepFrames(3);
    Input::InjectPointerUp(Px({0, 700}));
    Engine::StepFrames(1);
    EXPECT_EQ(probe->seen, 0);

    // A stroke that starts on the level is the game's even when it crosses the button.
    Input::InjectPointerDown(Px({0, 700}));
    Engine::StepFrames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverUI());
    Input::InjectPointerMove(Px({0, 0}));
    Engine::StepFrames(1);
    Input::InjectPointerUp(Px({0, 0}));
    Engine::StepFrames(1);
    EXPECT_EQ(probe->seen, 2);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Touch, SliderFollowsTheFingerAndTogglesOfAGroupExclude) {
    auto* track = Box("track", {0, 0}, {800, 60});
    auto* fill = Element("fill", {0, 0}, {0, 0}, track->gameObject());
    fill->Stretch();
    auto* slider = track->gameObject()->AddComponent<Slider>();
    slider->fillRect = fill;
    slider->maxValue = 200;
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
    Drag(Px({-200, 0}), {50, 0}, 2);  // from a quarter to the middle of the track
    EXPECT_NEAR(slider->value(), 100, 0.5f);
    EXPECT_NEAR(fill->anchorMax.x, 0.5f, 1e-3f);
    EXPECT_EQ(seen.size(), 3u);  // press, then each move
    slider->SetValueWithoutNotify(500);
    EXPECT_FLOAT_EQ(slider->value(), 200);
    EXPECT_EQ(seen.size(), 3u);

    auto* groupObj = Element("group", {0, -400}, {1000, 200});
    auto* group = groupObj->gameObject()->AddComponent<ToggleGroup>();
    Toggle* t[2];
    for (int i = 0; i < 2; ++i) {
        auto* img = Box(i ? "b" : "a", {i ? 200.f : -200.f, 0}, {150, 150}, Color::White(),
                        groupObj->gameObject());
        t[i] = img->gameObject()->AddComponent<Toggle>();
        t[i]->SetGroup(group);
    }
    t[0]->SetIsOn(true);
    Tap(Px({200, -400}));
    EXPECT_FALSE(t[0]->isOn());
    EXPECT_TRUE(t[1]->isOn());
    Tap(Px({200, -400}));  // the only one on stays on
    EXPECT_TRUE(t[1]->isOn());
}

}  // namespace
