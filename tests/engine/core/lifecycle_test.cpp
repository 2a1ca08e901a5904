/*
 * Pins down the order in which the engine runs component hooks, destroys objects, loads scenes and
 * builds templates. Scenes and templates are registered as builder functions and then made by
 * name; Awake and OnEnable run during that call, while Start and the update hooks need StepFrames.
 * Recorder writes its hooks into the shared `trace`, which the tests compare with the expected
 * order. A destroyed object reads as none through a Ref at once, but its last hooks wait for the
 * end of the frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"

using engine::GameObject;
using engine::Ref;
namespace SceneManager = engine::SceneManager;

namespace {

// Entries do not say which object they came from, so a test that reads the list keeps to one
// Recorder at a time. SetUp clears it, as it outlives each test.
std::vector<std::string> trace;

struct Recorder : engine::Component {
    void Awake() override { trace.push_back("Awake"); }
    void OnEnable() override { trace.push_back("OnEnable"); }
    void Start() override { trace.push_back("Start"); }
    void FixedUpdate() override { trace.push_back("FixedUpdate"); }
    void Update() override { trace.push_back("Update"); }
    void LateUpdate() override { trace.push_back("LateUpdate"); }
    void OnDisable() override { trace.push_back("OnDisable"); }
    void OnDestroy() override { trace.push_back("OnDestroy"); }
};

// Destroys its target in Update and notes what it sees right after.
struct Killer : engine::Component {
    Ref<GameObject> target;
    bool noneAtOnce = false;
    void Update() override {
        // Once the target is destroyed the Ref reads as none, so later frames stop here.
        if (!target) return;
        // The plain pointer is taken before Destroy because the Ref gives nothing afterwards. The
        // object itself lasts until the frame ends, so IsDestroyed can still be asked.
        GameObject* t = target.Get();
        Ref<Recorder> rec = t->GetComponent<Recorder>();
        GameObject::Destroy(t);
        noneAtOnce = !target && !rec && t->IsDestroyed();
        trace.push_back("destroyed");
    }
};

struct Configured : engine::Component {
    int value = 0;
    // Starts at -1 so that an Awake that never ran differs from one that saw the default 0.
    int valueAtAwake = -1;
    engine::Vec2 posAtAwake;
    void Awake() override {
        valueAtAwake = value;
        posAtAwake = gameObject()->position();
    }
};

class CoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Log::Clear();
        trace.clear();
    }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(CoreTest, HooksRunInFrameOrderAndDestructionIsDeferred) {
    SceneManager::Register(
        "S", [](engine::Scene&) { GameObject::Create("rec")->AddComponent<Recorder>(); });
    SceneManager::LoadScene("S");
    // Loading alone runs these two hooks; Start waits for the first frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"Awake", "OnEnable"}));
    engine::Engine::StepFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate",
                                               "Update", "LateUpdate"}));

    trace.clear();
    GameObject* rec = engine::FindFirst<Recorder>()->gameObject();
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    killer->target = rec;
    engine::Engine::StepFrames(1);  // the killer starts this frame and runs after the recorder
    EXPECT_TRUE(killer->noneAtOnce);
    // There is no second Start, as the recorder had its own in the frame before.
    EXPECT_EQ(trace, (std::vector<std::string>{"FixedUpdate", "Update", "destroyed", "OnDisable",
                                               "OnDestroy"}))
        << "no LateUpdate once destroyed; OnDisable and OnDestroy at the frame's end";
    EXPECT_EQ(SceneManager::GetScene("S")->rootObjects().size(), 1u);
}

TEST_F(CoreTest, ScenesLoadOnTopUnloadByNameAndKeepSurvivors) {
    SceneManager::Register("Main", [](engine::Scene&) { GameObject::Create("menu"); });
    SceneManager::Register("Game", [](engine::Scene&) {
        GameObject::Create("level")->AddComponent<Recorder>();
        GameObject::DontDestroyOnLoad(GameObject::Create("service"));
    });
    engine::Scene* main = SceneManager::LoadScene("Main");
    engine::Scene* game = SceneManager::LoadScene("Game");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(SceneManager::ActiveScene(), main) << "loading on top keeps the active scene";
    EXPECT_EQ(SceneManager::LoadedScenes(), (std::vector<engine::Scene*>{main, game}));
    // Held from before the unload, to show that a reference taken earlier also turns to none.
    Ref<GameObject> level = game->rootObjects()[0];

    EXPECT_TRUE(SceneManager::UnloadScene("Game"));
    EXPECT_FALSE(level) << "none at once";
    // The scene counts as gone straight away, even though its objects get their OnDestroy only in
    // the next step.
    EXPECT_FALSE(SceneManager::UnloadScene("Game"));
    engine::Engine::StepFrames(1);
    EXPECT_EQ(trace.back(), "OnDestroy");
    EXPECT_TRUE(SceneManager::IsLoaded("Main"));
    EXPECT_EQ(main->rootObjects().size(), 1u);
    // The service was made by Game but moved to the persistent scene, so unloading Game leaves it
    // alone.
    ASSERT_EQ(SceneManager::PersistentScene()->rootObjects().size(), 1u);
    EXPECT_EQ(SceneManager::PersistentScene()->rootObjects()[0]->name, "service");

    // A load that is not additive drops the scenes loaded before it, here Main.
    SceneManager::LoadScene("Game", /*additive=*/false);
    EXPECT_FALSE(SceneManager::IsLoaded("Main"));
    EXPECT_EQ(SceneManager::LoadScene("Nope"), nullptr);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Nope"));
}

TEST_F(CoreTest, FindFirstSkipsDisabledAndInactive) {
    SceneManager::Register("S", [](engine::Scene&) {});
    SceneManager::LoadScene("S");
    auto* off = GameObject::Create("off")->AddComponent<Recorder>();
    off->SetEnabled(false);
    auto* hidden = GameObject::Create("hidden");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    // Created last, so FindFirst has to pass over a disabled component and an inactive object to
    // reach it. FindAll with true counts those two as well.
    auto* on = GameObject::Create("on")->AddComponent<Recorder>();
    EXPECT_EQ(engine::FindFirst<Recorder>(), on);
    EXPECT_EQ(engine::FindAll<Recorder>(true).size(), 3u);
}

TEST_F(CoreTest, TemplatesSetFieldsAndPoseBeforeAwake) {
    engine::Templates::Register(
        "Items/Thing", [](GameObject& root) { root.AddComponent<Configured>()->value = 7; });
    // The builder sets 7 and the pose is 2,3; Awake has to see both, so it may run only after the
    // builder returns. The object is named after the last part of the path.
    GameObject* a = engine::Templates::Instantiate("Items/Thing", engine::Vec2{2, 3}, 0);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name, "Thing");
    auto* c = a->GetComponent<Configured>();
    EXPECT_EQ(c->valueAtAwake, 7);
    EXPECT_EQ(c->posAtAwake, engine::Vec2(2, 3));
    EXPECT_EQ(engine::Templates::Instantiate("Items/Missing"), nullptr);
}

// Whatever a builder or hook throws, std::exception or not, is an error line and play goes on.
TEST_F(CoreTest, WhatBuildersAndHooksThrowIsLoggedAndPlayGoesOn) {
    // An int is no std::exception, so a handler for that type alone would let it through.
    struct Thrower : engine::Component {
        void Start() override { throw 7; }
    };
    SceneManager::Register("Bad", [](engine::Scene&) {
        GameObject::Create("first");
        throw std::runtime_error("no walls");
    });
    SceneManager::Register("Worse", [](engine::Scene&) { throw 7; });
    engine::Templates::Register("Items/Odd", [](GameObject&) { throw 7; });

    engine::Scene* bad = SceneManager::LoadScene("Bad");
    ASSERT_NE(bad, nullptr);
    EXPECT_TRUE(bad->isLoaded());
    EXPECT_EQ(bad->rootObjects().size(), 1u) << "what was built before the throw stays";
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Exception while building scene Bad: no walls"));
    engine::Scene* worse = SceneManager::LoadScene("Worse");
    ASSERT_NE(worse, nullptr);
    EXPECT_TRUE(worse->isLoaded());
    // A thrown int carries no message, so the line ends with the scene's name, where Bad has its
    // text after a colon.
    EXPECT_TRUE(
        engine::Log::Contains(engine::LogLevel::Error, "Exception while building scene Worse"));
    // Bad was loaded first and stays the active scene although its builder failed.
    EXPECT_EQ(SceneManager::ActiveScene(), bad);

    GameObject* odd = engine::Templates::Instantiate("Items/Odd");
    // A failing builder still yields its object, unlike an unknown template, which gives null.
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->name, "Odd");
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Exception while building template Items/Odd"));

    // Created before the recorder, so its Start throws while the recorder's hooks are still to
    // come.
    GameObject::Create("thrower")->AddComponent<Thrower>();
    GameObject::Create("rec")->AddComponent<Recorder>();
    engine::Engine::StepFrames(1);
    // Exactly one line: the failing Start is reported once.
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Exception in a component hook"), 1u);
    EXPECT_EQ(trace.back(), "LateUpdate") << "the frame went on past the throwing Start";
}

}  // namespace
