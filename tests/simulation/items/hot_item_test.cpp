#include <algorithm>
#include <memory>
#include <set>

#include "simulation/items/freeze_item.h"
#include "simulation/items/hot_item.h"
#include "thermal_fixture.h"

namespace {

using namespace thermal_test;
using veved::items::FreezeItem;
using veved::items::HotItem;

const char* kHotBoard = "HotBoardStatic|0 0 0 1 1|{\"size\":{\"x\":4,\"y\":0.4}}";

// Records what an item's onContact was raised with.
template <typename T>
std::vector<GameObject*>* Listen(T* item) {
    auto* seen = new std::vector<GameObject*>;
    item->onContact.Add([seen](GameObject* o) { seen->push_back(o); });
    return seen;
}

TEST_F(ThermalTest, HotKindsAreSizedAndAnnounced) {
    auto items = Load(std::string(kHotBoard) +
                      "|HotBallStatic1|-3 0 0 1 1||HotLoveStatic1|3 0 0 1 1||"
                      "HotTriangleStatic1|0 3 0 1 1|");
    ASSERT_EQ(items.size(), 4u);
    for (auto* i : items) EXPECT_NE(dynamic_cast<HotItem*>(i), nullptr) << i->KindName();
    Frames(1);
    auto* board = dynamic_cast<veved::items::HotBoardStatic*>(items[0]);
    EXPECT_EQ(board->boxCollider->size(), (Vec2{4, 0.4f}));
    EXPECT_EQ(board->spriteRenderer->size, (Vec2{4, 0.4f}));
    EXPECT_EQ(board->Serialize(), "{\"size\":{\"x\":4,\"y\":0.4}}");
    EXPECT_EQ(items[1]->Serialize(), "");
}

// One puff per drop and the drop gone, however many fall at once; one hiss per half second.
TEST_F(ThermalTest, EveryDropBoilsIntoItsOwnPuffAndTheHissIsGated) {
    auto* hot = LoadOne<HotItem>(kHotBoard);
    std::unique_ptr<std::vector<GameObject*>> seen(Listen(hot));
    Frames(40);  // past the first half second of the run
    for (int i = 0; i < 8; ++i) Drop({-1.4f + 0.4f * float(i), 0.35f + 0.05f * float(i % 3)});
    Frames(20);
    EXPECT_EQ(VevedDrop::Count(), 0);
    EXPECT_EQ(Out("Steam").size(), 8u);
    EXPECT_EQ(seen->size(), 8u);
    EXPECT_EQ(hot->audioSource->oneShotCount(), 1);
    // Within the half second, more drops: their puffs, no hiss; after it, a hiss again.
    Drop({0, 0.32f});
    Frames(10);
    EXPECT_EQ(hot->audioSource->oneShotCount(), 1);
    Frames(20);
    Drop({0.5f, 0.32f});
    Frames(10);
    EXPECT_EQ(hot->audioSource->oneShotCount(), 2);
    EXPECT_EQ(seen->size(), 10u);
    // Muted: no hiss, but the gate still moves, so unmuting does not hiss at once.
    MuteSfx();
    Frames(40);
    Drop({-0.5f, 0.32f});
    Frames(10);
    EXPECT_EQ(hot->audioSource->oneShotCount(), 2);
    const float muted = hot->lastAudioPlayTime;
    EXPECT_GT(muted, 1.5f);
    brisvel::SecurePrefs::SetBool("mute_sfx", false);
    Drop({0.5f, 0.32f});
    Frames(10);
    EXPECT_EQ(hot->audioSource->oneShotCount(), 2);
    // The puffs go back to their pool once played.
    Frames(70);
    EXPECT_TRUE(Out("Steam").empty());
}

// Whatever else touches a hot or freezing item is announced and left alone.
TEST_F(ThermalTest, AGlassALineOrAShapeIsAnnouncedNeverBoiledNorFrozen) {
    for (const char* board :
         {kHotBoard, "FreezeBoardStatic|0 0 0 1 1|{\"size\":{\"x\":4,\"y\":0.4}}"}) {
        SetUp();
        SCOPED_TRACE(board);
        auto items =
            Load(std::string(board) +
                 "|Glass|-1.2 1.2 0 1 "
                 "1|{\"manualSmile\":false,\"manualExcited\":false,\"disableTheme\":false}|"
                 "Ball1|1.3 1 0 1 1|{}");
        auto* hot = dynamic_cast<HotItem*>(items[0]);
        auto* cold = dynamic_cast<FreezeItem*>(items[0]);
        std::unique_ptr<std::vector<GameObject*>> seen(hot ? Listen(hot) : Listen(cold));
        // A line as the drawing makes one: a body with its boxes on child objects.
        GameObject* line = GameObject::Create("Line", level->gameObject());
        line->AddComponent<engine::Rigidbody>();
        line->SetPosition({0.2f, 0.6f});
        auto* piece = GameObject::Create("Collider", line);
        piece->AddComponent<engine::BoxCollider>()->SetSize({1.2f, 0.16f});
        level->StartSimulation();
        Frames(60);
        std::set<std::string> names;
        for (auto* o : *seen) names.insert(o->name);
        EXPECT_EQ(names, (std::set<std::string>{"Ball1", "Collider", "Glass"}));
        for (auto* o : *seen) EXPECT_TRUE(o->activeInHierarchy()) << o->name;
        EXPECT_TRUE(Out("Steam").empty());
        EXPECT_TRUE(Out("Ice").empty());
    }
}

// A drop touching two items in one step is taken once, by the first; both hear of it.
TEST_F(ThermalTest, ADropTouchingTwoItemsInOneStepIsTakenOnce) {
    struct Case {
        const char* left;
        const char* right;
    } cases[] = {{"HotBoardStatic", "HotBoardStatic"},
                 {"FreezeBoardStatic", "HotBoardStatic"},
                 {"HotBoardStatic", "FreezeBoardStatic"},
                 {"FreezeBoardStatic", "FreezeBoardStatic"}};
    for (const auto& c : cases) {
        SetUp();
        SCOPED_TRACE(std::string(c.left) + " and " + c.right);
        // Two boards leaning into a V; a drop put into its narrow bottom meets both at once.
        const std::string size = "|{\"size\":{\"x\":1,\"y\":0.2}}";
        auto items = Load(std::string(c.left) + "|-0.43 0 135 1 1" + size + "|" + c.right +
                          "|0.43 0 45 1 1" + size);
        std::vector<std::unique_ptr<std::vector<GameObject*>>> seen;
        for (auto* i : items) {
            if (auto* h = dynamic_cast<HotItem*>(i)) seen.emplace_back(Listen(h));
            if (auto* f = dynamic_cast<FreezeItem*>(i)) seen.emplace_back(Listen(f));
        }
        const size_t idle = Idle("drop");
        GameObject* drop = Drop({0, -0.17f});
        Frames(1);
        EXPECT_EQ(seen[0]->size(), 1u);
        EXPECT_EQ(seen[1]->size(), 1u);
        EXPECT_EQ(Idle("drop"), idle);  // back once, not twice
        EXPECT_FALSE(drop->activeSelf());
        EXPECT_EQ(Out("Steam").size() + Out("Ice").size(), 1u);
    }
}

// A drop switched off but still handed out: a hot item returns it, a freezing item or an ice
// piece leaves it as it is.
TEST_F(ThermalTest, AnInactiveDropGoesBackOnlyFromAHotItem) {
    auto items = Load(std::string(kHotBoard) +
                      "|FreezeBoardStatic|0 3 0 1 1|{\"size\":{\"x\":1,\"y\":0.4}}");
    auto* hot = dynamic_cast<HotItem*>(items[0]);
    auto* cold = dynamic_cast<FreezeItem*>(items[1]);
    GameObject* icePiece = Spawner()->Spawn(veved::items::Ice::kPoolId);
    auto* ice = icePiece->GetComponent<veved::items::Ice>();
    struct Case {
        veved::items::DropReactor* reactor;
        bool returned;
    } cases[] = {{cold, false}, {ice, false}, {hot, true}};
    for (const auto& c : cases) {
        GameObject* drop = Drop({4, 4});
        drop->SetActive(false);
        const size_t idle = Idle("drop");
        c.reactor->OnCollisionBegan(drop, drop->position());
        EXPECT_EQ(Idle("drop"), idle + (c.returned ? 1 : 0));
        auto out = Spawner()->ActiveObjects();
        EXPECT_EQ(std::find(out.begin(), out.end(), drop) == out.end(), c.returned);
        // And an idle drop is never returned a second time.
        c.reactor->OnCollisionBegan(drop, drop->position());
        EXPECT_EQ(Idle("drop"), idle + (c.returned ? 1 : 0));
    }
    EXPECT_EQ(Out("Ice").size(), 1u);  // only the piece made by hand
}

}  // namespace
