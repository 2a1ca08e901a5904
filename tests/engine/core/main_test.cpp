/*
 * Steps the engine three frames and checks that a component added beforehand had its Update run
 * once in each; the resets at both ends keep engine state from leaking between tests.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace {
struct Probe : engine::Component {
    int updates = 0;
    void Update() override { ++updates; }
};
}  // namespace

TEST(EngineSmoke, UpdatesRunOncePerFrame) {
    engine::Engine::Reset();
    engine::SceneManager::Register("T", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("T");
    auto* p = engine::GameObject::Create("p")->AddComponent<Probe>();
    engine::Engine::StepFrames(3);
    EXPECT_EQ(p->updates, 3);
    engine::Engine::Reset();
}
