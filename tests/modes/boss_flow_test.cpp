// Boss levels as the player meets them: the hearts across reloads, the one revive for an advert,
// the game-over panel, the roulette on the result and what each claim pays, the way back to the
// main levels, and the attempt numbers of the mission reports.
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "harness/ui_driver.h"
#include "menus/scene_names.h"
#include "modes/flows/boss_flow.h"
#include "modes/views/boss_flow_view.h"
#include "modes/views/roulette_controller.h"
#include "platform/sdk/local_sdk.h"
#include "platform/sdk/sdk.h"
#include "services/adverts/advert_facade.h"
#include "support/session_fixture.h"

namespace session_test {
namespace {

using brisvel::SecurePrefs;
using veved::AppController;
using veved::flows::BossFlowView;
using veved::flows::RouletteController;
using Step = platform::sdk::MissionStep;

class BossFlowTest : public SessionTest {
protected:
    static BossFlowView* View() { return engine::FindFirst<BossFlowView>(); }
    static bool Until(const std::function<bool()>& pred, float seconds = 15) {
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // Boss level n as the result's offer starts it.
    static void StartBoss(int64_t n) {
        BossFlowView::ResetLives();
        ASSERT_TRUE(harness::StartGame("boss", n));
        Frames(2);
    }
    static bool Shown(const engine::Ref<engine::GameObject>& o) {
        return o.Get() && o.Get()->activeSelf();
    }
    // Hearts drawn and filled on the screen.
    static std::pair<int, int> Hearts(BossFlowView* v) {
        int drawn = 0, filled = 0;
        for (auto* heart : v->panelLives.Get()->children()) {
            if (heart->IsDestroyed()) continue;
            ++drawn;
            filled += heart->children().front()->activeSelf();
        }
        return {drawn, filled};
    }
    // Lets the water go with no line drawn, until the level is replayed (a new screen) or the
    // screen stops for the revive or the game over.
    static void LoseOnce() {
        engine::Ref<BossFlowView> old = View();
        Level()->StartSimulation();
        ASSERT_TRUE(Until(
            [&] {
                auto* v = View();
                return (!old.Get() && v && !veved::PanelFade::IsFading()) ||
                       (old.Get() && (Shown(old->panelRetryRV) || Shown(old->panelGameOver)));
            },
            30));
        Frames(2);
    }
    static bool AdvertReady() {
        return Until(
            [] {
                platform::sdk::Pump();
                return moxo::AdvertFacade::IsRewardedAdAvailable();
            },
            5);
    }
    static std::vector<std::pair<Step, int32_t>> Missions() {
        std::vector<std::pair<Step, int32_t>> out;
        for (auto& [step, report] : platform::sdk::LocalPublisher()->missions)
            if (report.missionType == "Boss") out.emplace_back(step, report.attempt);
        return out;
    }
};

TEST_F(BossFlowTest, TwoHeartsThenOneReviveOfThreeThenGameOver) {
    StartBoss(1);
    BossFlowView* v = View();
    ASSERT_TRUE(v);
    EXPECT_EQ(Hearts(v), std::make_pair(2, 2)) << "BossLevel_FreeRetry 1 gives 2 hearts";

    LoseOnce();
    v = View();
    EXPECT_EQ(Hearts(v), std::make_pair(2, 1)) << "the replay draws the hearts from the statics";
    EXPECT_FALSE(Shown(v->panelRetryRV));

    engine::Ref<BossFlowView> last = v;
    LoseOnce();
    ASSERT_TRUE(last.Get()) << "no replay once the hearts are out";
    EXPECT_TRUE(Shown(v->panelRetryRV));
    EXPECT_EQ(v->panelRetryRVText.Get()->text, "Get 3 more tries!");
    EXPECT_FALSE(Shown(v->panelRetryRVGiveUp)) << "give up comes after 1.25 s";
    EXPECT_FALSE(Shown(v->panelTimer));
    Seconds(1.6f);
    EXPECT_TRUE(Shown(v->panelRetryRVGiveUp));

    ASSERT_TRUE(AdvertReady());
    engine::Ref<BossFlowView> offered = v;
    ASSERT_TRUE(harness::TapPath("PanelRetryRV/Window/ButtonWatch"));
    ASSERT_TRUE(Until([&] { return !offered.Get() && View() && !veved::PanelFade::IsFading(); }));
    v = View();
    EXPECT_EQ(Hearts(v), std::make_pair(3, 3)) << "3 drawn and 3 left after the advert";

    for (int i = 0; i < 3; ++i) LoseOnce();
    v = View();
    EXPECT_TRUE(Shown(v->panelGameOver)) << "the second run-out is game over";
    EXPECT_FALSE(Shown(v->panelRetryRV)) << "no second revive";

    // A manual retry with no heart left does nothing.
    const int32_t attempts = BossFlowView::lives.retryCount;
    v->ButtonRetry_OnClick();
    Frames(30);
    EXPECT_EQ(View(), v);
    EXPECT_EQ(BossFlowView::lives.retryCount, attempts);
    EXPECT_EQ(BossFlowView::lives.life, 0);
}

TEST_F(BossFlowTest, AttemptNumbersCountAFailureTwiceAndARetryOnce) {
    platform::sdk::LocalPublisher()->missions.clear();
    StartBoss(2);
    ASSERT_EQ(Missions(), (std::vector<std::pair<Step, int32_t>>{}));
    Level()->StartSimulation();
    Frames(1);
    LoseOnce();  // the rule fails it: a failure report, then the replay
    Level()->StartSimulation();
    Frames(1);
    const auto missions = Missions();
    ASSERT_GE(missions.size(), 3u);
    EXPECT_EQ(missions[0], std::make_pair(Step::Started, 1));
    EXPECT_EQ(missions[1], std::make_pair(Step::Failed, 1));
    EXPECT_EQ(missions[2], std::make_pair(Step::Started, 3)) << "a failure counts twice";
    EXPECT_EQ(BossFlowView::lives.life, 1);

    // With its last heart a manual retry opens the revive instead of replaying.
    BossFlowView* v = View();
    v->ButtonRetry_OnClick();
    Frames(2);
    EXPECT_EQ(View(), v);
    EXPECT_TRUE(Shown(v->panelRetryRV));
    EXPECT_EQ(BossFlowView::lives.retryCount, 3) << "a manual retry counts once";
}

TEST_F(BossFlowTest, TheRouletteRunsBackAndForthWithItsMultipliers) {
    engine::SceneManager::LoadScene(veved::kMainSceneName, false);
    auto* go = engine::GameObject::Create("Roulette");
    auto* r = go->AddComponent<RouletteController>();
    for (int i = 0; i < 5; ++i) r->overlays.emplace_back(engine::GameObject::Create("Overlay"));
    std::vector<int32_t> seen;
    r->onIndexChanged.Add([&](int32_t i) { seen.push_back(i); });
    Seconds(0.85f);  // the first step runs at once, then one every 0.1 s
    EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 3, 2, 1, 0}));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(r->overlays[size_t(i)].Get()->activeSelf(), i != 0);
    r->Stop();
    Seconds(0.5f);
    EXPECT_EQ(seen.size(), 8u) << "stopped where it was";
    const int32_t multipliers[] = {2, 3, 4, 3, 2};
    for (int32_t i = 0; i < 5; ++i) EXPECT_EQ(BossFlowView::MultiplierAt(i), multipliers[i]);
    EXPECT_EQ(BossFlowView::MultiplierAt(5), 1);
    EXPECT_EQ(BossFlowView::MultiplierAt(-1), 1);
}

// A win pays 250, or 4 x 250 when the claim is made on the lit middle sector, writes nothing
// of the main progress, and goes back to the current main level.
TEST_F(BossFlowTest, AWinPaysByTheRouletteAndGoesBackToTheMainLevel) {
    struct Row {
        const char* name;
        bool claim;
        int64_t paid;
    } rows[] = {{"claimed at index 2", true, 1000}, {"no thanks", false, 250}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        harness::FreshRun();
        AppController::ChooseLevel(6);
        StartBoss(1);
        auto* app = AppController::Instance();
        const int64_t coins = app->Coins();
        const int64_t stars = AppController::CurrentStars();
        engine::Ref<BossFlowView> v = View();
        v->OnCompleted();
        ASSERT_TRUE(Until([&] { return Shown(v->panelResult); }, 3));
        auto* roulette = v->panelResultRoulette.Get();
        if (row.claim) {
            ASSERT_TRUE(AdvertReady());
            ASSERT_TRUE(Until([&] { return roulette->currentIndex == 2; }, 2));
            v->ClaimRewardMultiplier();
            EXPECT_EQ(v->currentMultiplier, 4);
            EXPECT_EQ(v->panelResultGetText.Get()->text, "GET x4");
        } else {
            ASSERT_TRUE(Until([&] { return Shown(v->panelResultNoThanks); }, 2));
            ASSERT_TRUE(harness::TapPath("PanelResult/Window/ButtonNoThanks"));
        }
        ASSERT_TRUE(Until([&] {
            return !v.Get() && Game() && veved::GameController::selectedGameClass == "main" &&
                   !veved::PanelFade::IsFading();
        }));
        EXPECT_EQ(app->Coins(), coins + row.paid);
        EXPECT_EQ(Game()->CurrentLevel(), 6);
        EXPECT_EQ(AppController::CurrentStars(), stars);
        EXPECT_EQ(AppController::GetLevelStars("boss", 1), 0);
    }
}

}  // namespace
}  // namespace session_test
