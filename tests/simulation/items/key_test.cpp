// The key: shown only with the overlay home screen, above the level of the last key and on a
// screen with a key strip; the first body through it counts it (never past 3) and stores its
// level, and it flies at its speed to its slot, where it lands once.
#include "simulation/items/key.h"

#include <algorithm>

#include "app/app_controller.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "framework/remote_vars.h"
#include "item_scene_fixture.h"
#include "simulation/game_controller.h"

namespace item_scene {
namespace {

using brisvel::RemoteVars;
using brisvel::SecurePrefs;
using veved::AppController;
using veved::items::Key;

// Follows a key from being placed, through the touch that collects it, to its landing in a slot.
// The fixture puts its own functions into the key's static hooks: they read the strip flag at each
// call and record the landed slots, so a test can take the strip away in mid-flight. Stored
// progress, the home screen and the level number are set before the key is loaded, because they
// decide whether it shows. Touches need the simulation started, and the flight is then played
// frame by frame.
class KeyTest : public ItemSceneTest {
protected:
    void RegisterKinds() override { veved::items::RegisterKeyTemplate(); }
    std::vector<brisvel::Spawner::SpawnInfo> Pools() const override {
        return {{veved::items::VevedDrop::kPoolId, veved::items::VevedDrop::kTemplate, 8}};
    }
    void SetUp() override {
        // A builder another fixture left under "Game" would bring a second spawner.
        engine::SceneManager::Register("Game", [](engine::Scene&) {});
        ItemSceneTest::SetUp();
        auto keys = SecurePrefs::ConfiguredKeys();
        SecurePrefs::Init(keys.key, keys.serializeKey);
        // ForceSet is used on this variable later, so it is added here if nothing has done so yet.
        // TearDown sets it back to 0 and does not remove it.
        if (!RemoteVars::Has("HomeScreen")) RemoteVars::Add("HomeScreen", int32_t(0));
        Key::stripLive = [this] { return strip; };
        // Slots 0, 1 and 2 lie at x = -3, -2 and -1, all at y = 7. An empty result means there is
        // nowhere to fly to.
        Key::slotTarget = [this](int32_t slot) -> std::optional<Vec2> {
            if (!strip) return std::nullopt;
            return Vec2{-3.0f + float(slot), 7.0f};
        };
        Key::onLanded = [this](int32_t slot) { landed.push_back(slot); };
    }
    void TearDown() override {
        // The hooks are static and hold this fixture's pointer, so they must be cleared before the
        // fixture is destroyed or a later key would call into freed memory.
        Key::stripLive = nullptr;
        Key::slotTarget = nullptr;
        Key::onLanded = nullptr;
        RemoteVars::ForceSet("HomeScreen", int32_t(0));
        veved::GameController::SetGameInfo("main", 1);
        ItemSceneTest::TearDown();
    }
    Key* Place(int64_t level, int32_t homeScreen, int64_t lastKey, int32_t held = 0) {
        RemoteVars::ForceSet("HomeScreen", homeScreen);
        SecurePrefs::SetLong(AppController::NewMenuCollectedKeysLevel, lastKey);
        SecurePrefs::SetInt(AppController::NewMenuCollectedKeys, held);
        veved::GameController::SetGameInfo("main", level);
        Key* key = LoadOne<Key>("Key|0 0 0 1 1|");
        engine::Engine::StepFrames(1);
        return key;
    }
    static int32_t Held() { return SecurePrefs::GetInt(AppController::NewMenuCollectedKeys); }

    bool strip = true;
    std::vector<int32_t> landed;
};

TEST_F(KeyTest, AKeyShowsOnlyWithTheOverlayAStripAndAboveTheLevelOfTheLastKey) {
    struct Case {
        int32_t homeScreen;
        bool strip;
        int64_t lastKey, level;
        bool shown;
    } cases[] = {
        {1, true, 0, 3, true},  {1, true, 2, 3, true},  {1, true, 3, 3, false},
        {1, true, 5, 3, false}, {0, true, 0, 3, false}, {1, false, 0, 3, false},
    };
    for (const auto& c : cases) {
        // A case that shows the key sets this flag, so it is cleared each time. Otherwise a later
        // case with a hidden key would read the earlier case's true.
        SecurePrefs::DeleteKey(AppController::NewMenuKeyFeatureUnlocked);
        strip = c.strip;
        Key* key = Place(c.level, c.homeScreen, c.lastKey);
        ASSERT_NE(key, nullptr);
        const std::string where = std::to_string(c.homeScreen) + " " + std::to_string(c.strip) +
                                  " " + std::to_string(c.lastKey) + " " + std::to_string(c.level);
        EXPECT_EQ(key->gameObject()->activeSelf(), c.shown) << where;
        EXPECT_EQ(SecurePrefs::GetBool(AppController::NewMenuKeyFeatureUnlocked), c.shown)
            << "the first key shown opens the strip: " << where;
        // LoadOne returns the first item under the level, so the old key has to be gone before the
        // next case loads its own.
        engine::GameObject::Destroy(key->gameObject());
        engine::Engine::StepFrames(1);
    }
}

TEST_F(KeyTest, TheFirstDropCollectsItAndItFliesToItsSlotNeverPastThree) {
    // Holding 0 gives 1 key and slot 0. Holding 2 gives 3 keys and slot 2. Holding 3 stays at 3
    // and flies to slot 2 again.
    for (int32_t held : {0, 2, 3}) {
        landed.clear();
        Key* key = Place(4, 1, 1, held);
        ASSERT_TRUE(key && key->gameObject()->activeSelf());
        level->StartSimulation();
        Drop({0, 0.1f});
        Drop({0.05f, -0.1f});  // a second body in the same step counts nothing more
        engine::Engine::StepFrames(2);
        ASSERT_TRUE(key->IsFlying()) << held;
        // With its collider off, the flying key cannot be touched and counted again.
        EXPECT_FALSE(key->collider2d->enabled());
        EXPECT_EQ(Held(), std::min(held + 1, 3)) << held;
        EXPECT_EQ(SecurePrefs::GetLong(AppController::NewMenuCollectedKeysLevel), 4);

        // Straight to the slot at 20 units a second, gone in the frame after it arrives.
        const int32_t slot = std::min(held + 1, 3) - 1;
        const Vec2 target{-3.0f + float(slot), 7.0f};
        int frames = 0;
        // From the origin to slot 0 is about 7.6 units, some 23 frames at a third of a unit each,
        // so 120 frames are ample and still end the loop if the key never arrives.
        while (key->gameObject()->activeSelf() && frames < 120) {
            const float before = (target - key->gameObject()->position()).Length();
            engine::Engine::StepFrames(1);
            ++frames;
            // The frame that puts the key away brings it no nearer, so there is no step to
            // measure.
            if (!key->gameObject()->activeSelf()) break;
            const float after = (target - key->gameObject()->position()).Length();
            // A full step is kSpeed / 60. The last one covers just the distance left, so the key
            // stops on the slot and does not overshoot.
            EXPECT_NEAR(before - after, std::min(before, Key::kSpeed / 60.0f), 1e-3f);
        }
        EXPECT_FALSE(key->gameObject()->activeSelf()) << held;
        EXPECT_EQ(landed, std::vector<int32_t>{slot}) << held;
        engine::GameObject::Destroy(key->gameObject());
        engine::Engine::StepFrames(1);
    }
}

TEST_F(KeyTest, AKeyWhoseStripGoesOnTheWayIsPutAway) {
    Key* key = Place(2, 1, 0);
    level->StartSimulation();
    Drop({0, 0});
    engine::Engine::StepFrames(2);
    ASSERT_TRUE(key->IsFlying());
    // Both hooks read this flag when called, so from the next frame the key finds no strip and no
    // target. It disappears without reporting a landing, but the count was stored at the touch and
    // stays.
    strip = false;
    engine::Engine::StepFrames(1);
    EXPECT_FALSE(key->gameObject()->activeSelf());
    EXPECT_TRUE(landed.empty());
    EXPECT_EQ(Held(), 1) << "the key counts";
}

}  // namespace
}  // namespace item_scene
