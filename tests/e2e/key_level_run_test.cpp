// Every main level that holds a key, played with the overlay home screen by its hint as a player
// would: the water the glass catches takes the key, which flies into the strip, and the level is
// won; the chest screen is queued once three are held. The same level played again shows no key.
#include <vector>

#include "app/app_controller.h"
#include "economy/keys/panel_keys.h"
#include "framework/remote_vars.h"
#include "framework/secure_prefs.h"
#include "harness/ui_driver.h"
#include "simulation/items/key.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::items::Key;

class KeyLevelRunTest : public SessionTest {
protected:
    // The main level's key, once the level plays behind the overlay; none without one.
    static Key* Begin(int64_t level) {
        AppController::RegisterRemoteDefaults();
        RemoteVars::ForceSet("HomeScreen", int32_t(1));
        Play(level);
        Frames(2);
        if (harness::FindPath("NewMenu/TapToPlay")) harness::TapPath("NewMenu/TapToPlay");
        SettleFade();
        auto keys = Level()->gameObject()->GetComponentsInChildren<Key>(true);
        return keys.empty() ? nullptr : keys.front();
    }
};

// The main numbers of the classic levels that hold a key.
std::vector<int64_t> KeyedMainLevels() {
    std::vector<int64_t> out;
    auto* app = AppController::Instance();
    for (int64_t n = 1; app && n <= app->LevelCount(); ++n) {
        auto text = app->LoadLevel("main", n);
        if (text && text->find("|Key|") != std::string::npos) out.push_back(n);
    }
    return out;
}

TEST_F(KeyLevelRunTest, TheHintWinsEveryKeyedLevelAndCollectsItsKey) {
    Play(1);
    const std::vector<int64_t> levels = KeyedMainLevels();
    ASSERT_GE(levels.size(), 6u) << "keys lie in some main levels";
    for (int64_t level : levels) {
        SCOPED_TRACE("main level " + std::to_string(level));
        harness::FreshRun();
        Key* key = Begin(level);
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(key->gameObject()->activeSelf()) << "above the last key's level";
        Stroke(FirstHint());
        for (int f = 0; f < 1200 && !Game()->IsCompleted(); ++f) Frames(1);
        EXPECT_TRUE(Game()->IsCompleted());
        EXPECT_EQ(SecurePrefs::GetInt(AppController::NewMenuCollectedKeys), 1);
        EXPECT_EQ(SecurePrefs::GetLong(AppController::NewMenuCollectedKeysLevel), level);
        engine::Engine::Reset();
    }
    // Played again after its key was taken: none.
    harness::FreshRun();
    SecurePrefs::SetLong(AppController::NewMenuCollectedKeysLevel, levels.front());
    Key* again = Begin(levels.front());
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->gameObject()->activeSelf());
}

}  // namespace
}  // namespace session_test
