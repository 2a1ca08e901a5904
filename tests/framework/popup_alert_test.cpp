/*
 * Checks the alert box from creation to removal. Create builds a box from a registered template
 * with its buttons hidden, AddAction reveals them one after another, and Show makes the box count
 * as visible and swings its window. A tap then runs the button's callback and closes the box.
 * PopupAlert::Counter is shared by all boxes and decides IsVisible, so the fixture sets it to 0
 * around a test.
 */
#include "framework/popup_alert.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/core/templates.h"

namespace {

class PopupAlertTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Screen::SetSize(540, 960);
        PopupAlert::Counter = 0;
        // Has to come before any Create, which gives null when the template is missing.
        brisvel::RegisterPopupAlertTemplate();
        engine::SceneManager::Register("PopupTest", [](engine::Scene&) {});
        engine::SceneManager::LoadScene("PopupTest");
    }
    void TearDown() override {
        engine::Engine::Reset();
        PopupAlert::Counter = 0;
    }
    // A real tap in the middle of the button.
    static void Tap(engine::ui::Button* b) {
        // Corners 0 and 2 lie diagonally opposite, so their average is the middle of the button.
        // Press and release are only queued here; the test must step frames for the click to take
        // effect.
        auto c = b->gameObject()->GetComponent<engine::ui::RectTransform>()->ScreenCorners();
        engine::Vec2 mid = (c[0] + c[2]) * 0.5f;
        engine::Input::InjectPointerDown(mid);
        engine::Input::InjectPointerUp(mid);
    }
};

// Each AddAction takes the next free button, sets its caption and returns the box, which allows
// chaining. The template has two buttons, so the third action changes nothing and buttonIndex
// stays at 2.
TEST_F(PopupAlertTest, ActionsRevealTheTemplateButtonsInOrder) {
    PopupAlert* box = PopupAlert::Create("QUIT?", "Your progress is saved.");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->textTitle->text, "QUIT?");
    EXPECT_EQ(box->textMessage->text, "Your progress is saved.");
    ASSERT_EQ(box->buttons.size(), 2u);
    for (auto& b : box->buttons) EXPECT_FALSE(b->gameObject()->activeSelf());
    EXPECT_FALSE(PopupAlert::IsVisible()) << "not counted before Show";

    std::vector<std::string> ran;
    box->AddAction("YES", [&] { ran.push_back("yes"); })
        ->AddAction("NO", [&] { ran.push_back("no"); })
        ->AddAction("MAYBE", [&] { ran.push_back("maybe"); });  // no third button: ignored
    EXPECT_EQ(box->buttonIndex, 2);
    EXPECT_TRUE(box->buttons[0]->gameObject()->activeSelf());
    EXPECT_EQ(box->buttonTexts[0]->text, "YES");
    EXPECT_TRUE(box->buttons[1]->gameObject()->activeSelf());
    EXPECT_EQ(box->buttonTexts[1]->text, "NO");

    box->Show();
    // Lets the opening swing run its course before the button's position on the screen is read.
    engine::Engine::StepFrames(20);
    Tap(box->buttons[1].Get());
    engine::Engine::StepFrames(3);
    EXPECT_EQ(ran, std::vector<std::string>{"no"});
}

TEST_F(PopupAlertTest, ClickRunsTheCallbackThenClosesTheBox) {
    PopupAlert* box = PopupAlert::Create("No video", "Try again later.");
    // The box is destroyed by the click, so the test watches it through a Ref, which turns false,
    // and not through the raw pointer.
    engine::Ref<PopupAlert> ref(box);
    bool wasAliveAndVisible = false;
    // The callback must run before the box closes, while it is still alive and counted.
    box->AddAction("OK", [&] { wasAliveAndVisible = bool(ref) && PopupAlert::IsVisible(); });
    box->Show();
    EXPECT_TRUE(PopupAlert::IsVisible());
    engine::Engine::StepFrames(20);

    Tap(box->buttons[0].Get());
    engine::Engine::StepFrames(2);
    EXPECT_TRUE(wasAliveAndVisible);
    EXPECT_FALSE(ref) << "gone by the next frame";
    EXPECT_FALSE(PopupAlert::IsVisible());
    EXPECT_EQ(PopupAlert::Counter, 0);
}

TEST_F(PopupAlertTest, CounterCountsShownBoxesUntilTheyGo) {
    PopupAlert* a = PopupAlert::Create("A", "first");
    PopupAlert* b = PopupAlert::Create("B", "second");
    a->Show();
    b->Show();
    // The count goes 1, 2 and stays at 2; counting the second Show would leave IsVisible true
    // after both boxes had gone.
    b->Show();  // shown again: still one box
    EXPECT_EQ(PopupAlert::Counter, 2);

    // A box made and destroyed unseen does not hide the ones that are up.
    PopupAlert* unseen = PopupAlert::Create("C", "never shown");
    // Only a box that was shown may lower the count when it is destroyed; otherwise this would
    // hide one of the two still up.
    engine::GameObject::Destroy(unseen->gameObject());
    engine::Engine::StepFrames(1);
    EXPECT_EQ(PopupAlert::Counter, 2);

    a->Close();
    engine::Engine::StepFrames(1);
    EXPECT_TRUE(PopupAlert::IsVisible()) << "the second box is still up";
    b->Close();
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(PopupAlert::IsVisible());
    EXPECT_EQ(PopupAlert::Counter, 0);

    // A box that goes with its scene is uncounted too, and the count never goes below 0.
    PopupAlert::Create("D", "with the scene")->Show();
    // Forces the count to 0 while a shown box still exists. Removing that box would take it to -1,
    // so the lowering has to stop at 0.
    PopupAlert::Counter = 0;
    engine::SceneManager::UnloadScene("PopupTest");
    engine::Engine::StepFrames(1);
    EXPECT_EQ(PopupAlert::Counter, 0);
}

TEST_F(PopupAlertTest, ShowPunchesTheWindowAndSettles) {
    PopupAlert* box = PopupAlert::Create("Hi", "there");
    box->AddAction("OK", nullptr)->Show();
    engine::GameObject* w = box->window.Get();
    bool swung = false;
    // The scale passes through 1 while it swings, so it is sampled after each frame; a single
    // sample could fall on 1 and miss the movement.
    for (int i = 0; i < 12; ++i) {
        engine::Engine::StepFrames(1);
        swung = swung || w->localScale().x != 1.0f;
    }
    EXPECT_TRUE(swung);
    engine::Engine::StepFrames(10);
    EXPECT_NEAR(w->localScale().x, 1.0f, 1e-4);
    EXPECT_NEAR(w->localScale().y, 1.0f, 1e-4);

    // An empty callback still closes the box.
    Tap(box->buttons[0].Get());
    engine::Engine::StepFrames(2);
    EXPECT_FALSE(PopupAlert::IsVisible());
}

TEST_F(PopupAlertTest, MissingTemplateGivesNone) {
    // Callers must be ready for null: with no template, Create logs an error instead of throwing.
    // The next SetUp registers the template again.
    engine::Templates::Clear();
    engine::Log::Clear();
    EXPECT_EQ(PopupAlert::Create("t", "m"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "PopupAlert"));
}

}  // namespace
