// The small services in the running game: the rate dialog's answers, forcing the overlay home
// screen, a button's press feedback, and the level thumbnails in the data folder.
#include "support/session_fixture.h"

#include <filesystem>
#include <fstream>

#include "engine/tween/tween.h"
#include "framework/remote_vars.h"
#include "platform/sdk/sdk.h"
#include "services/moxo_controller.h"

namespace session_test {
namespace {

using brisvel::SecurePrefs;
using veved::AppController;

// Launches the game through the session fixture, then calls AppController's small services
// directly and reads the outcome from the local SDK, the tween engine, the store and the disk.
// Time and answers do not move by themselves: a dialog's answer is delivered by
// platform::sdk::Pump() and an animation advances through Seconds(), so these calls must stand
// between an action and its checks.
class NavigationTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Launch();
        app = AppController::Instance();
        ASSERT_TRUE(app);
    }
    AppController* app = nullptr;
};

TEST_F(NavigationTest, TheRateDialogsAnswers) {
    using Choice = platform::sdk::LocalRateDialog::Choice;
    struct Case {
        Choice choice;
        bool answer;
        const char* stored;  // "rate" afterwards, or none
    };
    // Remind stores the text "False" while Dismiss stores nothing, though both answer false; only
    // the key tells them apart.
    const Case cases[] = {{Choice::Decline, true, "True"},
                          {Choice::Remind, false, "False"},
                          {Choice::Dismiss, false, nullptr}};
    for (const Case& c : cases) {
        // Without this, the text left by the case before could satisfy the check, and Dismiss
        // would find a key.
        SecurePrefs::DeleteKey(AppController::PrefsRate);
        platform::sdk::LocalRating()->choice = c.choice;
        // Stays empty until the callback runs, so a callback that is not called fails even where
        // false is expected.
        std::optional<bool> answered;
        app->ShowRateUs([&](bool yes) { answered = yes; });
        platform::sdk::Pump();
        EXPECT_EQ(answered, c.answer);
        if (c.stored) EXPECT_EQ(SecurePrefs::GetString(AppController::PrefsRate), c.stored);
        else EXPECT_FALSE(SecurePrefs::HasKey(AppController::PrefsRate));
    }
    const auto& request = platform::sdk::LocalRating()->requests.back();
    EXPECT_EQ(request.title, brisvel::Localization::GetText("rate_us_title"));
    app->ShowRateUs(nullptr);  // no callback
    platform::sdk::Pump();
}

TEST_F(NavigationTest, ForcingTheNewHomeScreenTellsTheListenersAndSaves) {
    auto* services = moxo::MoxoController::Instance();
    ASSERT_TRUE(services);
    int told = 0;
    services->onRemoteVarsUpdated.Add([&] {
        ++told;
        EXPECT_TRUE(AppController::IsNewMenuActive()) << "forced before the listeners run";
    });
    const std::string save = services->SaveFilePath();
    // The launch may have written a save already; removing it shows that forcing the screen writes
    // one.
    std::filesystem::remove(save);
    app->ForceNewUX();
    EXPECT_EQ(told, 1);
    EXPECT_EQ(brisvel::RemoteVars::Get<int32_t>("interstitial", "min_level"), 4);
    EXPECT_TRUE(std::filesystem::exists(save));
}

TEST_F(NavigationTest, ASecondPressDuringThePunchOnlyClicks) {
    auto* button = engine::GameObject::Create("Button");
    app->OnButtonExClicked(button);
    EXPECT_TRUE(engine::tween::IsTweening(button));
    // Other tweens may be running in the launched game, so the count is compared with itself
    // rather than with a fixed number.
    const size_t running = engine::tween::ActiveCount();
    app->OnButtonExClicked(button);
    EXPECT_EQ(engine::tween::ActiveCount(), running) << "no second punch";
    Seconds(0.5f);
    EXPECT_FALSE(engine::tween::IsTweening(button));
    EXPECT_EQ(button->localScale(), engine::Vec2(1, 1)) << "back to its size";
}

TEST_F(NavigationTest, ThumbnailsAreReadFromTheDataFolder) {
    const std::string path = AppController::LevelPreviewPath(7, "thumbs_");
    ASSERT_FALSE(path.empty());
    EXPECT_FALSE(AppController::HasCustomLevelPreview(7, "thumbs_"));
    engine::Picture picture(8, 8);
    // One coloured pixel makes the picture differ from a blank one, so the comparison below covers
    // the contents and not just the size.
    picture.set(1, 1, {255, 0, 0, 255});
    ASSERT_TRUE(AppController::SaveLevelPreview(7, picture, "thumbs_"));
    EXPECT_TRUE(AppController::HasCustomLevelPreview(7, "thumbs_"));
    auto read = app->GetLevelPreview(7, "thumbs_");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, picture);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next read. A width of 4 instead of 8 then also shows that the earlier picture was not served
    // from memory.
    std::ofstream(path, std::ios::trunc) << "not a png";
    read = app->GetLevelPreview(7, "thumbs_");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width(), 4) << "a file that is no PNG leaves the 4 x 4 picture";
}

}  // namespace
}  // namespace session_test
