/*
 * Tests a generic pool and the spawner that keeps one pool of game objects per id. Objects wait
 * inactive in a bin that works as a stack, are activated when spawned and go back when unspawned.
 * The fixture loads "Main" first and "Level", which holds the spawner, second, so objects created
 * in the wrong scene show up. A marker component on the template lets the tests count pooled
 * objects wherever they end up, in particular after the spawner or its scene is gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "framework/pool.h"
#include "framework/spawner.h"

using brisvel::Spawner;
using engine::GameObject;
namespace SceneManager = engine::SceneManager;

namespace {

TEST(Pool, ReusesLastReturnedAndGrowsWhenEmpty) {
    int made = 0;
    std::vector<std::string> calls;
    brisvel::Pool<int> pool([&] { return ++made; },
                            [&](int& i) { calls.push_back("get" + std::to_string(i)); },
                            [&](int& i) { calls.push_back("recycle" + std::to_string(i)); },
                            [&](int& i) { calls.push_back("dispose" + std::to_string(i)); });
    // Filling passes each new item through the recycle callback, so 2 is on top of the bin and
    // comes out first.
    pool.Fill(2);
    EXPECT_EQ(pool.Bin().size(), 2u);
    EXPECT_EQ(pool.Get(), 2);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.Get(), 3) << "an empty bin makes a new item";
    pool.Recycle(1);
    pool.Recycle(3);
    EXPECT_EQ(pool.Get(), 3);
    pool.Dispose();  // 1 is idle, 2 and 3 are out
    EXPECT_TRUE(pool.Bin().empty());
    // A new item made by Get is recycled first and then taken like any other, hence "recycle3"
    // before the first "get3". Dispose reaches only what is in the bin, so 2 and 3 have no entry.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"recycle1", "recycle2", "get2", "get1", "recycle3", "get3",
                                        "recycle1", "recycle3", "get3", "dispose1"}));
}

struct Marker : engine::Component {};

class SpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Log::Clear();
        engine::Templates::Register("Test/Drop",
                                    [](GameObject& root) { root.AddComponent<Marker>(); });
        SceneManager::Register("Main", [](engine::Scene&) { GameObject::Create("menu"); });
        SceneManager::Register("Level", [](engine::Scene&) {
            auto* s = GameObject::Create("spawner")->AddComponent<Spawner>();
            // An entry holds the id, the template and the number of idle objects to prepare. The
            // list is set after the component has been added, so the spawner has to read it later
            // than that.
            s->spawnInfo = {{"drop", "Test/Drop", 3}, {"line", "Test/Drop", 0}};
        });
        SceneManager::LoadScene("Main");
        level_ = SceneManager::LoadScene("Level");
        spawner_ = Spawner::Instance();
        ASSERT_NE(spawner_, nullptr);
    }
    void TearDown() override { engine::Engine::Reset(); }

    // Works on a copy of the bin, so emptying it leaves the pool as it was. The id must have a
    // pool, because the result of the lookup is used unchecked.
    std::vector<GameObject*> Idle(const std::string& id) {
        std::vector<GameObject*> out;
        auto bin = spawner_->FindPool(id)->Bin();
        for (; !bin.empty(); bin.pop()) out.push_back(bin.top().Get());
        return out;  // top first
    }
    // Inactive objects are counted too; idle ones would be missed otherwise.
    static size_t PooledLeft() { return engine::FindAll<Marker>(true).size(); }

    engine::Scene* level_ = nullptr;
    Spawner* spawner_ = nullptr;
};

TEST_F(SpawnerTest, PrefillsIdleObjectsInItsOwnScene) {
    auto idle = Idle("drop");
    ASSERT_EQ(idle.size(), 3u);
    for (GameObject* go : idle) {
        EXPECT_FALSE(go->activeSelf());
        EXPECT_EQ(go->scene(), level_) << "not in the active scene \"Main\"";
    }
    EXPECT_TRUE(spawner_->ActiveObjects().empty());
    // A count of zero still creates the pool, just with nothing in it.
    EXPECT_TRUE(Idle("line").empty());
}

TEST_F(SpawnerTest, SpawnTakesLastReturnedFirstThenMakesNew) {
    auto idle = Idle("drop");
    std::vector<GameObject*> got;
    // Three idle objects and four calls: the first three empty the bin from the top and the fourth
    // has to make a new object.
    for (int i = 0; i < 4; ++i) got.push_back(spawner_->Spawn("drop"));
    EXPECT_EQ(std::vector<GameObject*>(got.begin(), got.begin() + 3), idle);
    ASSERT_NE(got[3], nullptr);
    EXPECT_EQ(std::find(idle.begin(), idle.end(), got[3]), idle.end());
    for (GameObject* go : got) EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(spawner_->ActiveObjects(), got);
    EXPECT_EQ(got[3]->scene(), level_);
}

TEST_F(SpawnerTest, UnSpawnDetachesDeactivatesAndIsReusedNext) {
    GameObject* menu = SceneManager::GetScene("Main")->rootObjects()[0];
    GameObject* a = spawner_->Spawn("drop");
    GameObject* b = spawner_->Spawn("drop");
    // Taking a parent in "Main" also moves the object to that scene, so UnSpawn has to detach it
    // and bring it back to the spawner's own scene.
    a->SetParent(menu);  // a user moved it under an object of another scene
    spawner_->UnSpawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(a->scene(), level_);
    EXPECT_EQ(spawner_->ActiveObjects(), std::vector<GameObject*>{b});
    EXPECT_EQ(spawner_->Spawn("drop"), a);
}

TEST_F(SpawnerTest, IgnoresUnknownIdsForeignAndReturnedObjects) {
    EXPECT_EQ(spawner_->Spawn("nope"), nullptr);
    GameObject* a = spawner_->Spawn("drop");
    spawner_->UnSpawn(a);
    // If the second return were accepted, the bin would hold the same object twice and later give
    // it to two users. The count below must therefore be 3 and not 4.
    spawner_->UnSpawn(a);  // twice
    spawner_->UnSpawn(GameObject::Create("foreign"));
    spawner_->UnSpawn(nullptr);
    EXPECT_EQ(Idle("drop").size(), 3u);
    EXPECT_TRUE(spawner_->ActiveObjects().empty());
}

// Idle objects destroyed behind the spawner's back: once the bin is empty of live ones, Spawn
// makes a new one rather than handing out nothing.
TEST_F(SpawnerTest, MakesANewObjectWhenEveryIdleOneWasDestroyed) {
    // No frame is stepped before the next spawn, so the pool has to recognise objects that are
    // destroyed but whose frame has not ended yet.
    for (GameObject* go : Idle("drop")) GameObject::Destroy(go);
    GameObject* a = spawner_->Spawn("drop");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->scene(), level_);
    EXPECT_EQ(spawner_->ActiveObjects(), std::vector<GameObject*>{a});
    EXPECT_TRUE(Idle("drop").empty());
}

TEST_F(SpawnerTest, AddPoolRejectsEmptyAndRepeatedIds) {
    try {
        spawner_->AddPool("", "Test/Drop");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ID is required for Spawn Info.");
    }
    EXPECT_THROW(spawner_->AddPool("drop", "Test/Drop"), brisvel::SpawnerError);
}

TEST_F(SpawnerTest, UnloadingItsSceneLeavesNoPooledObjectAnywhere) {
    GameObject* menu = SceneManager::GetScene("Main")->rootObjects()[0];
    for (int round = 0; round < 3; ++round) {
        GameObject* kept = spawner_->Spawn("drop");
        kept->SetParent(menu);                         // handed out, living under "Main"
        GameObject::Destroy(spawner_->Spawn("drop"));  // destroyed behind the spawner's back
        engine::Engine::StepFrames(1);
        // Of the three prepared objects, one is under "Main", one is destroyed and this call takes
        // the last. The next spawn makes a fourth, which goes back to the bin. The unload thus
        // meets a moved object, an active one at home and an idle one.
        spawner_->Spawn("drop");
        spawner_->UnSpawn(spawner_->Spawn("drop"));

        SceneManager::UnloadScene("Level");
        engine::Engine::StepFrames(1);
        EXPECT_EQ(PooledLeft(), 0u) << "round " << round;
        EXPECT_EQ(menu->childCount(), 0u);
        EXPECT_EQ(SceneManager::GetScene("Main")->rootObjects().size(), 1u);

        // The old scene and spawner pointers are no longer valid after the unload, so both are
        // fetched again. Exactly three marked objects then show that nothing piled up from earlier
        // rounds.
        level_ = SceneManager::LoadScene("Level");
        spawner_ = Spawner::Instance();
        ASSERT_NE(spawner_, nullptr);
        EXPECT_EQ(PooledLeft(), 3u);
    }
}

TEST_F(SpawnerTest, DestroyingTheSpawnerAloneTakesItsObjects) {
    spawner_->Spawn("drop");
    // The scene stays loaded here, so the one active and two idle objects must be removed by the
    // spawner's own destruction and not by an unload.
    GameObject::Destroy(spawner_->gameObject());
    engine::Engine::StepFrames(1);
    EXPECT_EQ(PooledLeft(), 0u);
}

}  // namespace
