// The small services: the countdown text, the cloud copy of the store (a block that does not
// read never touches the store), and screens that are not in the game yet.
#include "app_fixture.h"

#include "framework/popup_alert.h"
#include "menus/panel_fade.h"
#include "services/cloud_prefs.h"

namespace app_test {
namespace {

using brisvel::SecurePrefs;
using veved::AppController;

TEST(SecondsToTimer, SecondsThenTheClockOfTheDay) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "0s"},          {45, "45s"},         {60, "60s"},         {61, "00:01:01"},
        {3599, "00:59:59"}, {86399, "23:59:59"}, {86400, "00:00:00"}, {90061, "01:01:01"},
    };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(AppController::SecondsToTimer(seconds), text) << seconds;
}

class CloudTest : public AppTest {};

TEST_F(CloudTest, ABlockThatDoesNotReadLeavesTheStoreWhole) {
    auto* app = MakeApp();
    app->AddCoins(120, "test");
    SecurePrefs::SetLong("legacy_level", 9);
    const auto good = SecurePrefs::Serialize();
    ASSERT_TRUE(good);
    const std::vector<std::vector<uint8_t>> bad = {
        {1, 2, 3},
        std::vector<uint8_t>(32, 0x41),
        std::vector<uint8_t>(good->begin(), good->end() - 1),
    };
    for (const auto& block : bad) {
        std::string reason;
        EXPECT_FALSE(app->ReplaceStoreWithBlock(block, &reason));
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(SecurePrefs::GetLong("coins"), 120);
        EXPECT_EQ(AppController::CurrentLevel(), 9);
    }
    SecurePrefs::SetLong("coins", 5);
    EXPECT_EQ(app->Coins(), 120) << "cached";
    ASSERT_TRUE(app->ReplaceStoreWithBlock(*good, nullptr));
    EXPECT_EQ(app->Coins(), 120) << "the cache was reset with the store";

    // The platform keeps no cloud copy: saving fails, loading finds nothing.
    app->SaveToCloud();
    app->LoadFromCloud();
    EXPECT_EQ(PopupAlert::Counter, 2);
    EXPECT_EQ(SecurePrefs::GetLong("legacy_level"), 9);
}

TEST_F(CloudTest, AScreenNotInTheGameYetOnlySaysSo) {
    auto* app = MakeApp();
    // "Challenge" is opened by nothing in the game and so never registered.
    app->OpenChallenge();
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info,
                                      "The screen \"Challenge\" is not in the game yet."));
    EXPECT_FALSE(veved::PanelFade::IsFading()) << "no fade left over the screen";
}

}  // namespace
}  // namespace app_test
