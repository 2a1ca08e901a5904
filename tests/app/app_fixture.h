#pragma once
// A fresh run with an application controller set up over a store the test fills first: 250 main
// levels, every call recorded by the local stand-ins.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_controller.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "framework/secure_prefs.h"
#include "harness/fresh_run.h"
#include "platform/sdk/sdk.h"
#include "services/tracker.h"

namespace app_test {

class AppTest : public testing::Test {
protected:
    void SetUp() override { harness::FreshRun(); }
    void TearDown() override { engine::Engine::Reset(); }

    // The controller as the first scene makes it, after what the test stored.
    veved::AppController* MakeApp(int levels = 250) {
        auto* go = engine::GameObject::Create("AppController");
        auto* app = go->AddComponent<veved::AppController>();
        std::vector<std::string> names;
        for (int i = 1; i <= levels; ++i) names.push_back("level_" + std::to_string(i));
        app->controlLevelList = veved::LevelList("main", names);
        app->variantCLevelList = app->controlLevelList;
        app->OnSecurePrefsInitialized();
        return app;
    }

    // Names of the tracker events logged since `from`.
    static std::vector<std::string> EventsSince(size_t from) {
        std::vector<std::string> out;
        const auto& logged = moxo::Tracker::Logged();
        for (size_t i = from; i < logged.size(); ++i) out.push_back(logged[i].name);
        return out;
    }
    static std::string Field(const moxo::Tracker::LoggedEvent& e, const std::string& key) {
        for (const auto& [k, v] : e.fields)
            if (k == key) return v;
        return "(none)";
    }
};

}  // namespace app_test
