/*
 * Covers two kinds of singleton component. The scene-wide kind hands out the first instance that a
 * loaded scene brought along, or null, and does not create one. The run-wide kind is made on
 * demand: from its template, else from a copy already in a scene, else on a new object, and it
 * then outlives scene changes. The tests load several scenes side by side, unload them and step a
 * frame wherever a destroyed object has to be gone before it is counted.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "framework/singleton.h"

using engine::GameObject;
namespace SceneManager = engine::SceneManager;
namespace Log = engine::Log;

namespace {

struct Controller : brisvel::SceneSingleton<Controller> {};

// The type name is also the last part of the template path registered in SetUp. The flag is set by
// that template alone, so it tells a template-made instance from one placed in a scene.
struct FromTemplate : brisvel::Singleton<FromTemplate> {
    static constexpr const char* kTypeName = "Brisvel.FromTemplate";
    bool madeByTemplate = false;
};
// No template is registered for this type, so its instance has to come from the copy in
// "WithCopies".
struct InScene : brisvel::Singleton<InScene> {
    static constexpr const char* kTypeName = "Veved.InScene";
};
// This type has neither a template nor a placed copy, which leaves a new object as the last
// resort.
struct Nowhere : brisvel::Singleton<Nowhere> {
    static constexpr const char* kTypeName = "Moxo.Nowhere";
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        Log::Clear();
        SceneManager::Register(
            "A", [](engine::Scene&) { GameObject::Create("ctl")->AddComponent<Controller>(); });
        SceneManager::Register(
            "B", [](engine::Scene&) { GameObject::Create("ctl")->AddComponent<Controller>(); });
        SceneManager::Register("WithCopies", [](engine::Scene&) {
            GameObject::Create("svc")->AddComponent<FromTemplate>();
            GameObject::Create("svc")->AddComponent<InScene>();
        });
        engine::Templates::Register("Singletons/Brisvel.FromTemplate", [](GameObject& root) {
            root.AddComponent<FromTemplate>()->madeByTemplate = true;
        });
    }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(SingletonTest, SceneWideInstanceIsTheFirstAndNeverCreates) {
    EXPECT_EQ(Controller::Instance(), nullptr);
    EXPECT_EQ(engine::FindAll<Controller>(true).size(), 0u);

    SceneManager::LoadScene("A");
    Controller* first = Controller::Instance();
    ASSERT_NE(first, nullptr);
    // Loading adds to the scenes already open, so both controllers exist now and the second meets
    // the first.
    SceneManager::LoadScene("B");
    EXPECT_EQ(Log::Count(engine::LogLevel::Error, "Only one scene singleton instance can exist."),
              1u);
    EXPECT_EQ(Controller::Instance(), first);
    auto all = engine::FindAll<Controller>();
    ASSERT_EQ(all.size(), 2u);  // the duplicate runs on, unregistered

    SceneManager::UnloadScene("A");
    EXPECT_EQ(Controller::Instance(), nullptr) << "none at once, not at the frame's end";
    engine::Engine::StepFrames(1);
    EXPECT_EQ(Controller::Instance(), nullptr) << "the duplicate does not take over";
    // The second entry is the controller of "B", which is still loaded. It stays alive but
    // unregistered, so Instance stays null even though a controller exists.
    EXPECT_FALSE(all[1]->IsDestroyed());
}

TEST_F(SingletonTest, RunWideInstanceComesFromItsTemplateAndStaysUnique) {
    SceneManager::LoadScene("A");
    FromTemplate* svc = FromTemplate::Instance();
    ASSERT_NE(svc, nullptr);
    EXPECT_TRUE(svc->madeByTemplate);
    // Living in the persistent scene is what keeps the instance when "A", the scene loaded when it
    // was made, is unloaded below.
    EXPECT_EQ(svc->gameObject()->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(FromTemplate::Instance(), svc);

    // A scene that carries another copy: the copy removes its own object.
    SceneManager::LoadScene("WithCopies");
    // The surplus copy is only gone once the frame has ended, so counting before this step could
    // still find it.
    engine::Engine::StepFrames(1);
    auto copies = engine::FindAll<FromTemplate>(true);
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0], svc);

    SceneManager::UnloadScene("A");
    SceneManager::UnloadScene("WithCopies");
    engine::Engine::StepFrames(1);
    EXPECT_EQ(FromTemplate::Instance(), svc) << "survives scene changes";
}

TEST_F(SingletonTest, RunWideInstanceFallsBackToSceneCopyThenNewObject) {
    SceneManager::LoadScene("WithCopies");
    // The placed copy is looked up without Instance, so the pointer is known independently before
    // Instance has a chance to create anything.
    InScene* placed = engine::FindFirst<InScene>();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(InScene::Instance(), placed);
    SceneManager::UnloadScene("WithCopies");
    engine::Engine::StepFrames(1);
    // The scene that brought the copy is gone, so asking for the instance must have taken it out
    // of that scene.
    EXPECT_EQ(InScene::Instance(), placed) << "a placed copy is kept for the run";

    Nowhere* made = Nowhere::Instance();
    ASSERT_NE(made, nullptr);
    // The new object is named after the part of the type name behind the dot: "Moxo.Nowhere" gives
    // "Nowhere".
    EXPECT_EQ(made->gameObject()->name, "Nowhere");
    EXPECT_EQ(made->gameObject()->scene(), SceneManager::PersistentScene());
    EXPECT_EQ(Nowhere::Instance(), made);
}

}  // namespace
