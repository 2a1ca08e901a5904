#pragma once
// A fresh engine with the item templates and a level scene per test; a flow that records what
// it was told and answers what the test says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/resources.h"
#include "engine/physics/physics.h"
#include "simulation/items/item_templates.h"
#include "simulation/level_controller.h"
#include "simulation/level_scene.h"

namespace level_test {

class RecordingFlow : public veved::flows::BaseFlow {
public:
    std::vector<std::string>* calls;
    std::vector<State> answers;  // one per OnUpdate; the last repeats
    size_t updates = 0;

    explicit RecordingFlow(std::vector<std::string>* c) : calls(c) {}
    void OnInitialized() override { calls->push_back("OnInitialized"); }
    void OnReady() override { calls->push_back("OnReady"); }
    void OnDestroyed() override { calls->push_back("OnDestroyed"); }
    void OnDeserialized() override { calls->push_back("OnDeserialized"); }
    void OnItemSpawned(veved::items::Item* item) override {
        calls->push_back("OnItemSpawned " + item->gameObject()->name);
    }
    void OnSimulationStarted() override { calls->push_back("OnSimulationStarted"); }
    State OnUpdate() override {
        ++updates;
        if (answers.empty()) return State::Progress;
        return answers[std::min(updates, answers.size()) - 1];
    }
    std::string GetThumbnailPrefix() override { return "thumbs_"; }
};

class LevelTest : public testing::Test {
protected:
    void SetUp() override {
        // Cameras and sprites need a display; the same headless one serves every test.
        if (!engine::Display::IsOpen()) {
            ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 360, .height = 640}));
        }
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
        engine::Log::Clear();
        static const bool registered = (veved::RegisterItemTemplates(), true);
        (void)registered;
        level = veved::MakeLevelScene();
    }
    void TearDown() override {
        veved::LevelController::onLevelStarted = nullptr;
        engine::Engine::Reset();
    }

    static std::string Asset(const std::string& path) {
        auto t = engine::Resources::ReadText(path);
        EXPECT_TRUE(t) << path;
        return t.value_or("");
    }
    std::vector<veved::items::Item*> Items() const {
        return level->gameObject()->GetComponentsInChildren<veved::items::Item>();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (auto* i : Items()) out.push_back(i->gameObject()->name);
        return out;
    }
    template <typename T>
    T* Find(const std::string& name) const {
        for (auto* i : Items())
            if (i->gameObject()->name == name) return dynamic_cast<T*>(i);
        return nullptr;
    }

    veved::LevelController* level = nullptr;
    std::vector<std::string> calls;  // what a RecordingFlow was told; outlives the level
};

}  // namespace level_test
