#pragma once
// A real level in the scene "Game" with the drawing controller, its pools and a headless
// 540 x 960 screen; strokes are injected as pointer events in screen pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/cosmetics/cosmetics.h"
#include "engine/core/display.h"
#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/templates.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/tween/tween.h"
#include "framework/secure_prefs.h"
#include "simulation/drawing/draw_controller.h"
#include "simulation/drawing/drawing_templates.h"
#include "simulation/drawing/hint.h"
#include "simulation/drawing/line.h"
#include "simulation/items/item_templates.h"
#include "simulation/level_scene.h"

namespace drawing_test {

using engine::Vec2;

// A static board over x -1..1, y -0.2..0.2; a flat hint at (0, 4) and a hint turned by 90
// degrees at (0, 6), standing from (0, 5) to (0, 7).
inline const char* kLevel =
    "BoardStatic|0 0 0 1 1|{\"size\":{\"x\":2,\"y\":0.4}}|"
    "Metadata|0 0 0 1 1|{\"ink\":5,\"hints\":["
    "{\"position\":{\"x\":0,\"y\":4,\"z\":0},\"rotation\":0,\"points\":[{\"x\":-1,\"y\":0},{\"x\":"
    "1,\"y\":0}]},"
    "{\"position\":{\"x\":0,\"y\":6,\"z\":0},\"rotation\":90,\"points\":[{\"x\":-1,\"y\":0},{\"x\":"
    "1,\"y\":0}]}]}";

class DrawingTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!engine::Display::IsOpen()) {
            ASSERT_TRUE(engine::Display::Open({.headless = true, .width = 540, .height = 960}));
        }
        veved::RegisterItemTemplates();
        veved::RegisterDrawingTemplates();
    }

    void SetUp() override { Build(kLevel); }
    void TearDown() override { engine::Engine::Reset(); }

    void Build(const std::string& levelText) {
        engine::Engine::Reset();
        engine::Physics::ResetSettings();
        engine::Log::Clear();
        veved::Cosmetics::Reset();
        // The ink in use is read from the store.
        auto keys = brisvel::SecurePrefs::ConfiguredKeys();
        brisvel::SecurePrefs::Init(keys.key, keys.serializeKey);
        level = veved::MakeLevelScene("Game", veved::DrawingSpawnInfo());
        auto* go = engine::Templates::Instantiate(veved::drawing_templates::kDrawController,
                                                  nullptr, level->gameObject()->scene());
        dc = go->GetComponent<veved::DrawController>();
        level->Deserialize(levelText);
        engine::Engine::StepFrames(1);
    }

    // Grants and equips an ink.
    static void UseInk(const std::string& id) {
        veved::Cosmetics::UnlockItem(veved::Cosmetics::Type::Ink, id, "", false);
        veved::Cosmetics::UseItem(veved::Cosmetics::Type::Ink, id, false);
    }

    static Vec2 Px(Vec2 world) { return engine::Camera::main()->WorldToScreenPoint(world); }
    static void Down(Vec2 w) {
        engine::Input::InjectPointerDown(Px(w));
        engine::Engine::StepFrames(1);
    }
    static void Move(Vec2 w) {
        engine::Input::InjectPointerMove(Px(w));
        engine::Engine::StepFrames(1);
    }
    static void Up(Vec2 w) {
        engine::Input::InjectPointerUp(Px(w));
        engine::Engine::StepFrames(1);
    }
    // Down at the first point, one frame per further point, up at the last.
    static void Stroke(const std::vector<Vec2>& pts, bool release = true) {
        Down(pts.front());
        for (size_t i = 1; i < pts.size(); ++i) Move(pts[i]);
        if (release) Up(pts.back());
    }
    // Points from a to b, step apart (b included).
    static std::vector<Vec2> Path(Vec2 a, Vec2 b, float step = 0.2f) {
        std::vector<Vec2> out{a};
        int n = int(std::ceil(Vec2::Distance(a, b) / step));
        for (int i = 1; i <= n; ++i) out.push_back(Vec2::Lerp(a, b, float(i) / float(n)));
        return out;
    }
    static std::vector<Vec2> Join(std::vector<Vec2> a, const std::vector<Vec2>& b) {
        a.insert(a.end(), b.begin() + 1, b.end());
        return a;
    }

    veved::Line* LastLine() const { return dc->lines.empty() ? nullptr : dc->lines.back().Get(); }
    // Lets a line fall out of the level (below y = -20) and checks that it left with every one
    // of its segment objects back in the pool.
    static void ExpectFallsAwayPooled(veved::Line* line) {
        std::vector<engine::GameObject*> segs;
        for (auto& c : line->colliders) segs.push_back(c->gameObject());
        engine::Engine::StepFrames(150);
        EXPECT_FALSE(line->gameObject()->activeSelf());
        EXPECT_TRUE(line->colliders.empty());
        for (auto* s : segs) {
            EXPECT_FALSE(s->activeSelf());
            EXPECT_EQ(s->parent(), nullptr);
        }
        EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Error, "ClearColliders"));
    }
    int Live() const { return dc->lineRenderer->positionCount(); }
    int Refused() const { return dc->invalidLineRenderer->positionCount(); }

    veved::LevelController* level = nullptr;
    veved::DrawController* dc = nullptr;
};

}  // namespace drawing_test
