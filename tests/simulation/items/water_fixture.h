#pragma once
// A "Main" scene under a "Game" scene whose spawner holds the drop pool, as the game has them,
// with the water templates and the sound service registered.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "framework/audio_manager.h"
#include "framework/spawner.h"
#include "simulation/items/glass.h"
#include "simulation/items/pipe.h"
#include "simulation/items/veved_drop.h"
#include "simulation/veved_destroyer.h"
#include "simulation/water_templates.h"

namespace water_test {

using namespace engine;
using veved::items::Glass;
using veved::items::Pipe;
using veved::items::VevedDrop;

class WaterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Physics::ResetSettings();
        Log::Clear();
        veved::RegisterWaterTemplates();
        brisvel::RegisterAudioTemplates();
        SceneManager::Register("Main", [](Scene&) {});
        SceneManager::Register("Game", [](Scene&) {
            auto* s = GameObject::Create("Spawner")->AddComponent<brisvel::Spawner>();
            s->spawnInfo = {{VevedDrop::kPoolId, VevedDrop::kTemplate, 8}};
        });
        SceneManager::LoadScene("Main", false);
        SceneManager::LoadScene("Game");
        ASSERT_EQ(VevedDrop::Count(), 0);
    }
    void TearDown() override { Engine::Reset(); }

    static GameObject* Make(const std::string& path, Vec2 at) {
        auto* go = Templates::Instantiate(path, nullptr, SceneManager::GetScene("Game"));
        go->SetPosition(at);
        return go;
    }
    // A pipe as a level text makes it: template, position, then its data.
    static Pipe* MakePipe(const std::string& data, Vec2 at = {0, 0}) {
        auto* pipe = Make(Pipe::kTemplate, at)->GetComponent<Pipe>();
        pipe->Deserialize(data);
        Engine::StepFrames(1);  // it takes its data when first enabled
        return pipe;
    }
    static GameObject* SpawnDrop(Vec2 at) {
        GameObject* d = brisvel::Spawner::Instance()->Spawn(VevedDrop::kPoolId);
        d->SetParent(Pipe::VevedContainer());
        d->SetPosition(at);
        return d;
    }
    static int SfxPlays() {
        return brisvel::AudioManager::Instance()->sfxAudioSource->oneShotCount();
    }
};

}  // namespace water_test
