#include <algorithm>

#include "app/app_controller.h"
#include "engine/core/scene.h"
#include "simulation/items/freeze_item.h"
#include "simulation/items/ice.h"
#include "thermal_fixture.h"

namespace {

using namespace thermal_test;
using veved::items::FreezeItem;
using veved::items::Ice;

int Cracks() {
    int n = 0;
    for (auto* go : Out("Ice")) n += go->GetComponent<engine::AudioSource>()->playCount();
    return n;
}

float Top(const std::vector<GameObject*>& objects) {
    float y = -1e9f;
    for (auto* g : objects) y = std::max(y, g->position().y);
    return y;
}

// Drops falling one after another onto a freezing board each freeze where they land, on top
// of the ice before them: a column grows up from the board.
TEST_F(ThermalTest, IceStacksAndFreezesTheDropsThatReachIt) {
    Ice::color = {0.2f, 0.8f, 0.4f, 1};
    auto* board = LoadOne<FreezeItem>("FreezeBoardStatic|0 0 0 1 1|{\"size\":{\"x\":2,\"y\":0.4}}");
    ASSERT_NE(board, nullptr);
    GameObject* container = FreezeItem::IceContainer();
    EXPECT_EQ(container->name, "Ice Container");
    int dropped = 0;
    for (; dropped < 12; ++dropped) {
        Drop({0, 3});
        Frames(50);
    }
    EXPECT_EQ(VevedDrop::Count(), 0);
    auto ice = Out("Ice");
    ASSERT_EQ(ice.size(), size_t(dropped));
    EXPECT_EQ(container->childCount(), size_t(dropped));
    // Stacked: the first on the board, the last far above it.
    EXPECT_GT(Top(ice), 0.2f + 0.2f * 6);
    for (auto* g : ice) {
        EXPECT_EQ(g->parent(), container);
        auto* s = g->GetComponent<Ice>()->spriteRenderer.Get();
        EXPECT_EQ(s->color, (engine::Color{0.2f, 0.8f, 0.4f, Ice::kAlpha}));
        EXPECT_EQ(g->localScale(), (Vec2{1, 1}));
    }
}

// However many pieces freeze drops at once, they crack together at most every 0.1 s.
TEST_F(ThermalTest, AllIceCracksThroughOneGate) {
    Load("FreezeBoardStatic|0 0 0 1 1|{\"size\":{\"x\":4,\"y\":0.4}}");
    Frames(30);
    // A first layer, then a rain of drops on it for a second.
    for (int i = 0; i < 15; ++i) Drop({-1.75f + 0.25f * float(i), 0.31f});
    Frames(2);
    ASSERT_EQ(Out("Ice").size(), 15u);
    const int before = Cracks();
    for (int f = 0; f < 60; ++f) {
        if (f % 3 == 0)
            for (int i = 0; i < 4; ++i) Drop({-1.5f + 1.0f * float(i), 0.7f});
        Frames(1);
    }
    const int during = Cracks() - before;
    EXPECT_GE(during, 5);
    EXPECT_LE(during, 11);  // one a tenth of a second, and one at the start
    // Muted: no crack, and the gate stays where it was.
    MuteSfx();
    const float gate = Ice::sfxDelay;
    for (int i = 0; i < 4; ++i) Drop({-1.5f + 1.0f * float(i), 0.7f});
    Frames(30);
    EXPECT_EQ(Cracks() - before, during);
    EXPECT_EQ(Ice::sfxDelay, gate);
}

TEST_F(ThermalTest, ClearingTheIcesReturnsEveryPiece) {
    // No freezing item yet: nothing to clear, nothing made.
    auto containers = [] {
        const auto& roots = engine::SceneManager::ActiveScene()->rootObjects();
        return std::count_if(roots.begin(), roots.end(),
                             [](GameObject* g) { return g->name == "Ice Container"; });
    };
    FreezeItem::ClearIces();
    EXPECT_EQ(containers(), 0);

    Load("FreezeBoardStatic|0 0 0 1 1|{\"size\":{\"x\":4,\"y\":0.4}}");
    for (int i = 0; i < 6; ++i) Drop({-1.5f + 0.5f * float(i), 0.31f});
    Frames(2);
    ASSERT_EQ(Out("Ice").size(), 6u);
    const size_t idle = Idle("ice");
    veved::AppController::ClearSpawnedObjects();  // the drops' and the ice's, at a scene change
    EXPECT_TRUE(Out("Ice").empty());
    EXPECT_EQ(Idle("ice"), idle + 6);
    EXPECT_EQ(FreezeItem::IceContainer()->childCount(), 0u);
}

}  // namespace
