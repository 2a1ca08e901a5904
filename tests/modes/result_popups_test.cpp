// The popups around a main level's result on their own: the rating popup's answers, the
// tutorial popup's input lock, and the bonus level the bonus offer leads to.
#include "modes/views/popups/result_popups.h"
#include "framework/popup_alert.h"
#include "harness/ui_driver.h"
#include "menus/scene_names.h"
#include "platform/url_opener.h"
#include "services/moxo_controller.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::SecurePrefs;
using veved::AppController;
namespace popups = veved::popups;

// Opens popup scenes straight over a running main level 2, with no win needed, then answers them
// by a tap or the back key. The checks read what the answer left behind: the stored rating flag,
// opened links, the thanks alert and the input lock. The frames stepped after a load or an input
// give the scene time to act before it is checked. The bonus test opens no popup and only asks
// which bonus level would be offered.
class ResultPopupsTest : public SessionTest {
protected:
    static bool Loaded(const char* scene) { return engine::SceneManager::IsLoaded(scene); }
};

TEST_F(ResultPopupsTest, TheRatingPopupStoresItsAnswer) {
    struct Row {
        int stars;  // 0: the back key
        bool storePage;
        bool thanks;
    } rows[] = {{3, false, true}, {4, true, false}, {0, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.stars);
        // Starts each row clean, since the rating flag stored by one row would otherwise satisfy
        // the check in the next.
        harness::FreshRun();
        ASSERT_TRUE(harness::StartGame("main", 2));
        std::vector<std::string> opened;
        // The recorder holds a reference to this row's vector, so it is taken out again before the
        // vector goes out of scope.
        platform::Url::SetOpener([&](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        engine::SceneManager::LoadScene(veved::scenes::kReview);
        Frames(2);
        if (row.stars > 0)
            ASSERT_TRUE(harness::TapPath("Review/Window/Star" + std::to_string(row.stars)));
        else engine::Input::InjectBack();
        Frames(2);
        platform::Url::SetOpener(nullptr);
        EXPECT_FALSE(Loaded(veved::scenes::kReview));
        // Expected for all three rows: leaving by the back key counts as an answer too.
        EXPECT_TRUE(SecurePrefs::GetBool(AppController::PrefsRate));
        EXPECT_EQ(opened.size(), row.storePage ? 1u : 0u);
        EXPECT_EQ(PopupAlert::IsVisible(), row.thanks);
    }
}

TEST_F(ResultPopupsTest, TheTutorialPopupLiftsItsLockWhenLeftEarly) {
    ASSERT_TRUE(harness::StartGame("main", 2));
    engine::SceneManager::LoadScene(veved::scenes::kTutorialStars);
    Frames(2);
    EXPECT_FALSE(moxo::MoxoController::IsInputEnabled()) << "touches wait for the skip button";
    // Two frames in, the skip button can't be found yet, so the back key is the way out tried
    // here.
    EXPECT_FALSE(harness::FindPath("TutorialStars/Window/ButtonSkip"));
    engine::Input::InjectBack();
    Frames(2);
    EXPECT_FALSE(Loaded(veved::scenes::kTutorialStars));
    EXPECT_TRUE(moxo::MoxoController::IsInputEnabled());

    // Left alone, the skip button shows after half a second and input comes back.
    engine::SceneManager::LoadScene(veved::scenes::kTutorialStars);
    Seconds(0.7f);
    EXPECT_TRUE(harness::FindPath("TutorialStars/Window/ButtonSkip"));
    EXPECT_TRUE(moxo::MoxoController::IsInputEnabled());
}

TEST_F(ResultPopupsTest, TheBonusOfferPlaysTheFirstBonusLevelWithoutStars) {
    ASSERT_TRUE(harness::StartGame("main", 2));
    auto* app = AppController::Instance();
    const int64_t n = app->GetLevelCount("bonus");
    EXPECT_EQ(popups::BonusLevelOfferController::FirstUnplayedBonusLevel(), 1);
    // Level 3 can be the answer only if that many bonus levels exist.
    if (n >= 3) {
        app->CompleteLevel("bonus", 1, 3, 1);
        // One star is enough for level 2 to count as played, just like the three on level 1.
        app->CompleteLevel("bonus", 2, 1, 1);
        EXPECT_EQ(popups::BonusLevelOfferController::FirstUnplayedBonusLevel(), 3);
    }
}

}  // namespace
}  // namespace session_test
