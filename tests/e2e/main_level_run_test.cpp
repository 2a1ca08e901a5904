// Main level 1 played through the real screens: the hint drawn as the stroke, the result
// tapped through by its buttons, and level 2 playing; then what the store and the data folder
// keep of it.
#include "engine/render/picture.h"
#include "framework/secure_prefs.h"
#include "services/moxo_controller.h"
#include "support/result_driver.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::SecurePrefs;
using veved::AppController;

TEST_F(SessionTest, MainLevel1ByItsHintThroughTheResultToLevel2) {
    Play(1);
    const int64_t coinsBefore = AppController::Instance()->Coins();
    Stroke(FirstHint());
    ASSERT_TRUE(Level()->IsSimulated());
    for (int f = 0; f < 900 && !Game()->IsCompleted(); ++f) Frames(1);
    ASSERT_TRUE(Game()->IsCompleted());

    engine::Ref<veved::GameController> level1 = Game();
    ASSERT_TRUE(FinishResult());
    ASSERT_TRUE(NextLevelPlays(level1));
    EXPECT_EQ(Game()->CurrentLevel(), 2);
    EXPECT_FALSE(Game()->IsCompleted());

    EXPECT_EQ(AppController::GetLevelStars(1), 3);
    EXPECT_EQ(AppController::CurrentStars(), 3);
    EXPECT_EQ(AppController::CurrentLevel(), 2);
    EXPECT_GE(AppController::Instance()->Coins(), coinsBefore) << "nothing was charged";
#if __has_include("modes/views/fill_bonus_bottle.h")
    // A first win pours into the bottle, which is emptied again only when it overflows.
    EXPECT_GT(SecurePrefs::GetInt("fill_bonus"), 0);
#endif
    const std::string thumb = AppController::LevelPreviewPath(1, "thumbs_");
    EXPECT_TRUE(thumb.ends_with("/thumbs_1.png"));
    auto picture = engine::Picture::LoadPng(thumb);
    ASSERT_TRUE(picture) << thumb;
    EXPECT_FALSE(picture->empty());
}

}  // namespace
}  // namespace session_test
